/*
 * Answers menu buttons with short handlers that show or hide a panel, open a link, load a scene or
 * quit. describe() lists the handlers by name, and none of them checks what the others have
 * opened, so several panels can be on screen together.
 */
#include "menus/main_menu_manager.h"

#include "platform/scene_object.h"
#include "platform/world.h"
#include "progress/scene_names.h"

namespace game {

void MainMenuManager::describe(rt::Describer<MainMenuManager>& d) {
    d.base<rt::Component>()
        .field("loading", &MainMenuManager::loading)
        .field("settingPanel", &MainMenuManager::settingPanel)
        .field("exitPanel", &MainMenuManager::exitPanel)
        .field("privacyPolicy", &MainMenuManager::privacyPolicy)
        .field("storeDetailsUrl", &MainMenuManager::storeDetailsUrl)
        .field("moreGamesUrl", &MainMenuManager::moreGamesUrl)
        .field("privacyPolicyUrl", &MainMenuManager::privacyPolicyUrl)
        .method("OnPlay", &MainMenuManager::OnPlay)
        .method("OnRateUs", &MainMenuManager::OnRateUs)
        .method("OnMoreGame", &MainMenuManager::OnMoreGame)
        .method("OnPrivacyPolicy", &MainMenuManager::OnPrivacyPolicy)
        .method("OnPrivacyPolicyAccept", &MainMenuManager::OnPrivacyPolicyAccept)
        .method("OnPrivacyPolicyYes", &MainMenuManager::OnPrivacyPolicyYes)
        .method("OnSharing", &MainMenuManager::OnSharing)
        .method("OnQuit", &MainMenuManager::OnQuit)
        .method("OnQuitNo", &MainMenuManager::OnQuitNo)
        .method("OnQuitYes", &MainMenuManager::OnQuitYes)
        .method("OnSetting", &MainMenuManager::OnSetting)
        .method("OnSave", &MainMenuManager::OnSave);
}

void MainMenuManager::OnPlay() {
    loading->setActive(true);
    // At once, without the loading screen and its press.
    world().scenes().load(scene::kAmbulanceSelection);
}

// Nothing is put between the two parts, so the link has to end ready for the identifier, for
// instance with `id=`.
void MainMenuManager::OnRateUs() {
    world().device().openUrl(storeDetailsUrl + rt::percentEncode(world().device().appIdentifier()));
}

void MainMenuManager::OnMoreGame() {
    world().device().openUrl(moreGamesUrl);
}

void MainMenuManager::OnPrivacyPolicy() {
    privacyPolicy->setActive(true);
}

// Only hides the panel; no consent is written to the preferences.
void MainMenuManager::OnPrivacyPolicyAccept() {
    privacyPolicy->setActive(false);
}

// Opens the full text and leaves the panel up, so OnPrivacyPolicyAccept() is still needed to close
// it.
void MainMenuManager::OnPrivacyPolicyYes() {
    world().device().openUrl(privacyPolicyUrl);
}

void MainMenuManager::OnSharing() {}

// Only asks: the app ends in OnQuitYes(), and OnQuitNo() takes the panel away again.
void MainMenuManager::OnQuit() {
    exitPanel->setActive(true);
}

void MainMenuManager::OnQuitNo() {
    exitPanel->setActive(false);
}

void MainMenuManager::OnQuitYes() {
    world().device().quit();
}

void MainMenuManager::OnSetting() {
    settingPanel->setActive(true);
}

// Closes the panel and writes no setting itself.
void MainMenuManager::OnSave() {
    settingPanel->setActive(false);
}

}  // namespace game
