/*
 * Runs the panels of a menu as a set in which the handlers let one be open at a time. Each opening
 * handler first asks otherPanelOpen(), then sets its flag and shows the panel; the closing
 * handlers reverse both. update() refreshes the balance and passes the back key to onBackKey(),
 * which chooses its action from those same flags. A flag and its panel therefore have to change
 * together.
 */
#include "menus/main_manager.h"

#include "ads/ads_loader.h"
#include "platform/scene_object.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "progress/keys.h"
#include "progress/scene_names.h"
#include "settings/game_settings_manager.h"

namespace game {

namespace {
constexpr float kPunchSeconds = 1.0f;
}  // namespace

void MainManager::describe(rt::Describer<MainManager>& d) {
    d.base<rt::Component>()
        .field("totalCoin", &MainManager::totalCoin)
        .field("settingPanel", &MainManager::settingPanel)
        .field("privacyPolicyPanel", &MainManager::privacyPolicyPanel)
        .field("exitpanel", &MainManager::exitpanel)
        .field("freeCashPanel", &MainManager::freeCashPanel)
        .field("loading", &MainManager::loading)
        .field("hand", &MainManager::hand)
        .field("crossPromoPanel", &MainManager::crossPromoPanel)
        .field("crossPromoOffered", &MainManager::crossPromoOffered)
        .field("moreGamesUrl", &MainManager::moreGamesUrl)
        .field("storeDetailsUrl", &MainManager::storeDetailsUrl)
        .field("isExit", &MainManager::isExit)
        .field("isSetting", &MainManager::isSetting)
        .field("isPrivacyPolicy", &MainManager::isPrivacyPolicy)
        .field("isFreeCash", &MainManager::isFreeCash)
        .field("isCrossPromo", &MainManager::isCrossPromo)
        .method("OnHand", &MainManager::OnHand)
        .method("OnExit", &MainManager::OnExit)
        .method("OnExitYes", &MainManager::OnExitYes)
        .method("OnExitNo", &MainManager::OnExitNo)
        .method("OnSetting", &MainManager::OnSetting)
        .method("OnSettingNo", &MainManager::OnSettingNo)
        .method("OnPlay", &MainManager::OnPlay)
        .method("OnPrivacyPolicy", &MainManager::OnPrivacyPolicy)
        .method("OnPrivacyPolicyAccept", &MainManager::OnPrivacyPolicyAccept)
        .method("OnFreeCashPanel", &MainManager::OnFreeCashPanel)
        .method("OnFreeCashBack", &MainManager::OnFreeCashBack)
        .method("OnWatchVideo", &MainManager::OnWatchVideo)
        .method("OnRateUs", &MainManager::OnRateUs)
        .method("MoreGameLink", &MainManager::MoreGameLink)
        .method("OnCrossPromo", &MainManager::OnCrossPromo)
        .method("OnCrossPromoClose", &MainManager::OnCrossPromoClose);
}

void MainManager::awake() {
    // First-start consent is the start-up scene's; this panel only opens from its button.
    world().prefs().setInt(key::kFirstTime, 1);
    privacyPolicyPanel->setActive(false);
    hand->setActive(world().prefs().getInt(key::kHand) == 0);
    world().clock().setTimeScale(1);
}

void MainManager::update() {
    totalCoin->text = menu::cashText(world().prefs().getInt(key::kTotalEarning));
    if (world().input().backDown()) onBackKey();
}

void MainManager::onBackKey() {
    // Each bool adds 0 or 1, so `open` is the number of panels whose flag is set.
    int open = isExit + isSetting + isPrivacyPolicy + isFreeCash + isCrossPromo;
    // With nothing open, the back key asks before quitting: it brings up the exit panel, without
    // the punch that OnExit() plays.
    if (open == 0) {
        isExit = true;
        exitpanel->setActive(true);
    } else if (open > 1) {
        return;
    } else if (isExit) {
        OnExitNo();
    } else if (isSetting) {
        // Back also calls CancelSettings(), where OnSettingNo() only closes the panel. The panel
        // is hidden even if there is no settings manager, so the player is not stuck behind it.
        isSetting = false;
        if (GameSettingsManager* settings = GameSettingsManager::instance.get())
            settings->CancelSettings();
        else
            log().error("MainManager: no settings screen to cancel");
        settingPanel->setActive(false);
    } else if (isPrivacyPolicy) {
        isPrivacyPolicy = false;
        privacyPolicyPanel->setActive(false);
    } else if (isCrossPromo) {
        OnCrossPromoClose();
    } else {
        // Exactly one flag is set here and the other four were tested, so it is `isFreeCash`. A
        // new panel flag needs its own branch as well as a place in the sum and in
        // otherPanelOpen().
        OnFreeCashBack();
    }
}

bool MainManager::otherPanelOpen(const bool& flag) const {
    // Compares addresses, not values, so the argument has to be the member itself; a copy would
    // make the panel's own flag count as another one. With only `isSetting` set, passing
    // `isSetting` gives false and passing `isExit` gives true.
    for (const bool* f : {&isExit, &isSetting, &isPrivacyPolicy, &isFreeCash, &isCrossPromo})
        if (f != &flag && *f) return true;
    return false;
}

void MainManager::OnHand() {
    world().prefs().setInt(key::kHand, 1);
    hand->setActive(false);
}

void MainManager::OnExit() {
    if (otherPanelOpen(isExit)) return;
    isExit = true;
    exitpanel->setActive(true);
    exitPunch_.play(*exitpanel, menu::kPanelPunch, kPunchSeconds);
}

void MainManager::OnExitYes() {
    world().device().quit();
}

void MainManager::OnExitNo() {
    isExit = false;
    exitpanel->setActive(false);
}

void MainManager::OnSetting() {
    if (otherPanelOpen(isSetting)) return;
    isSetting = true;
    settingPanel->setActive(true);
    settingPunch_.play(*settingPanel, menu::kPanelPunch, kPunchSeconds);
}

void MainManager::OnSettingNo() {
    isSetting = false;
    settingPanel->setActive(false);
}

void MainManager::OnPlay() {
    // The ad loader may be absent; leaving for the next scene does not depend on it.
    if (AdsLoader* loader = menu::ads(*this)) loader->Second_Ads_Iteration();
    menu::leaveThroughLoadingScreen(*this, *loading, scene::kAmbulanceSelection);
}

void MainManager::OnPrivacyPolicy() {
    if (otherPanelOpen(isPrivacyPolicy)) return;
    isPrivacyPolicy = true;
    privacyPolicyPanel->setActive(true);
}

void MainManager::OnPrivacyPolicyAccept() {
    isPrivacyPolicy = false;
    privacyPolicyPanel->setActive(false);
    world().prefs().setInt(key::kFirstTime, 1);
}

void MainManager::OnFreeCashPanel() {
    if (otherPanelOpen(isFreeCash)) return;
    isFreeCash = true;
    freeCashPanel->setActive(true);
    freeCashPunch_.play(*freeCashPanel, menu::kPanelPunch, kPunchSeconds);
}

void MainManager::OnFreeCashBack() {
    isFreeCash = false;
    freeCashPanel->setActive(false);
}

void MainManager::OnWatchVideo() {
    if (menu::requestFreeCash(*this)) OnFreeCashBack();
}

void MainManager::OnRateUs() {
    // The two parts are joined with nothing between them, so `storeDetailsUrl` has to end where
    // the identifier's value begins. Percent-encoding keeps reserved characters in the identifier
    // from changing the link.
    world().device().openUrl(storeDetailsUrl + rt::percentEncode(world().device().appIdentifier()));
}

void MainManager::MoreGameLink() {
    world().device().openUrl(moreGamesUrl);
}

void MainManager::OnCrossPromo() {
    // Once a run, and never over another panel: the player came for the menu.
    if (crossPromoOffered || !crossPromoPanel || otherPanelOpen(isCrossPromo)) return;
    // Set only after the checks pass, so a call refused because of another panel does not use up
    // the offer. The flag is static and so outlives this object when the scene is loaded again.
    crossPromoOffered = true;
    isCrossPromo = true;
    crossPromoPanel->setActive(true);
    crossPromoPunch_.play(*crossPromoPanel, menu::kPanelPunch, kPunchSeconds);
}

void MainManager::OnCrossPromoClose() {
    isCrossPromo = false;
    // This panel is optional, so it is tested for presence here as in OnCrossPromo().
    if (crossPromoPanel) crossPromoPanel->setActive(false);
}

}  // namespace game
