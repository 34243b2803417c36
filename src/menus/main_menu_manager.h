// MainMenuManager: plain show and hide handlers for a menu's panels, the store links, and a direct
// way on to vehicle selection. It keeps no panel flags and does not answer the back key.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/ref.h"

namespace rt {
class SceneObject;
}

namespace game {

class MainMenuManager final : public rt::Component {
    RT_CLASS(MainMenuManager)
public:
    static void describe(rt::Describer<MainMenuManager>& d);

    rt::Ref<rt::SceneObject> loading;
    rt::Ref<rt::SceneObject> settingPanel;
    rt::Ref<rt::SceneObject> exitPanel;
    rt::Ref<rt::SceneObject> privacyPolicy;
    // The store's details link; the running app's identifier is appended as its `id`.
    std::string storeDetailsUrl;
    // Where more games and the full privacy policy are read; empty unless the scene gives one.
    std::string moreGamesUrl;
    std::string privacyPolicyUrl;

    void OnPlay();
    void OnRateUs();
    void OnMoreGame();
    void OnPrivacyPolicy();
    void OnPrivacyPolicyAccept();
    void OnPrivacyPolicyYes();
    void OnSharing();
    void OnQuit();
    void OnQuitNo();
    void OnQuitYes();
    void OnSetting();
    void OnSave();
};

}  // namespace game
