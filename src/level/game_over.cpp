/*
 * Shows the result of the level just played and leads on from it. start() reads the outcome,
 * level, time and earning from the stored preferences, unlocks the next level if one was earned,
 * shows the matching panel and adds the earning to the total. The buttons and the back key then
 * leave through the loading screen, the buttons after an advert call when a loader is present.
 */
#include "level/game_over.h"

#include <string>

#include "ads/ads_loader.h"
#include "level/hud_camera_script.h"
#include "menus/menu_actions.h"
#include "platform/scene_object.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "progress/cash.h"
#include "progress/keys.h"
#include "progress/scene_names.h"

namespace game {

namespace {

constexpr int kLastLevel = HudCameraScript::kLevels;

}  // namespace

void GameOver::describe(rt::Describer<GameOver>& d) {
    d.base<rt::Component>()
        .field("crash", &GameOver::crash)
        .field("timeUp", &GameOver::timeUp)
        .field("levelComplete", &GameOver::levelComplete)
        .field("loading", &GameOver::loading)
        .field("nextButton", &GameOver::nextButton)
        .field("totalEarningTxt", &GameOver::totalEarningTxt)
        .field("timeTxt", &GameOver::timeTxt)
        .method("NextBtnFun", &GameOver::NextBtnFun)
        .method("RestartBtnFun", &GameOver::RestartBtnFun)
        .method("HomeBtnFun", &GameOver::HomeBtnFun);
}

void GameOver::start() {
    if (AdsLoader* ads = menu::ads(*this)) ads->HideBanner();
    // A level left while paused has the clock at a crawl.
    world().clock().setTimeScale(1);

    rt::Prefs& prefs = world().prefs();
    const int level = prefs.getInt(key::kLevel);
    if (prefs.getString(key::kGameOver) == outcome::kLevelComplete) {
        // Only finishing the newest unlocked level opens another: with 3 unlocked, completing 3
        // gives 4, while replaying 2 changes nothing.
        if (prefs.getInt(key::kUnlockedLevel) == level)
            prefs.setInt(key::kUnlockedLevel, saturatingAdd(prefs.getInt(key::kUnlockedLevel), 1));
        if (level < kLastLevel) {
            nextButton->setActive(true);
            levelComplete->setActive(true);
        }
        // After the last level there is nothing to go on to, so the panel appears without its next
        // button.
        if (level == kLastLevel) {
            levelComplete->setActive(true);
            nextButton->setActive(false);
        }
    }
    if (prefs.getString(key::kGameOver) == outcome::kTimeUp) {
        nextButton->setActive(false);
        timeUp->setActive(true);
    }
    if (prefs.getString(key::kGameOver) == outcome::kCrash) {
        nextButton->setActive(false);
        crash->setActive(true);
    }

    // Every outcome pays; after a time-out or a crash the earning is 0.
    const int earning = prefs.getInt(key::kEarning);
    prefs.setInt(key::kTotalEarning, saturatingAdd(prefs.getInt(key::kTotalEarning), earning));
    timeTxt->text = std::to_string(prefs.getInt(key::kTime)) + " Sec";
    totalEarningTxt->text = menu::cashText(earning);
}

// Answers one press once: the flag stays set while the key is held and clears on release, so
// holding it does not start leaving again each frame.
void GameOver::update() {
    if (!world().input().backHeld()) {
        backAnswered_ = false;
        return;
    }
    if (backAnswered_) return;
    backAnswered_ = true;
    menu::leaveThroughLoadingScreen(*this, *loading, scene::kLevelSelection);
}

// Leads to the level selection, not straight into the next level, and asks for the rating panel to
// be shown. On the last level it stops after the advert call.
void GameOver::NextBtnFun() {
    if (AdsLoader* ads = menu::ads(*this)) ads->First_Ads_Iteration();
    if (world().prefs().getInt(key::kLevel) >= kLastLevel) return;
    menu::leaveThroughLoadingScreen(*this, *loading, scene::kLevelSelection);
    world().prefs().setInt(key::kShowRateUsPanel, 1);
}

// The stored level is left as it is, so the game scene loads the same one again.
void GameOver::RestartBtnFun() {
    if (AdsLoader* ads = menu::ads(*this)) ads->Second_Ads_Iteration();
    menu::leaveThroughLoadingScreen(*this, *loading, scene::kGamePlay);
}

void GameOver::HomeBtnFun() {
    if (AdsLoader* ads = menu::ads(*this)) ads->Third_Ads_Iteration();
    menu::leaveThroughLoadingScreen(*this, *loading, scene::kMainMenu);
}

}  // namespace game
