// MainManager: the main menu. Shows the balance and the hand hint, opens and closes its panels (one
// flag each, so the back key knows what is on screen), and leads on to vehicle selection.
#pragma once

#include "menus/menu_actions.h"
#include "platform/component.h"
#include "platform/ref.h"

namespace rt {
class SceneObject;
class Text;
}  // namespace rt

namespace game {

class MainManager final : public rt::Component {
    RT_CLASS(MainManager)
public:
    static void describe(rt::Describer<MainManager>& d);

    rt::Ref<rt::Text> totalCoin;
    rt::Ref<rt::SceneObject> settingPanel;
    rt::Ref<rt::SceneObject> privacyPolicyPanel;
    rt::Ref<rt::SceneObject> exitpanel;
    rt::Ref<rt::SceneObject> freeCashPanel;
    rt::Ref<rt::SceneObject> loading;
    rt::Ref<rt::SceneObject> hand;
    // The cross-promotion popup: it opens by itself, once a run, when it has a game to show.
    rt::Ref<rt::SceneObject> crossPromoPanel;
    static inline bool crossPromoOffered = false;
    // The address of the store page that lists the maker's other games.
    std::string moreGamesUrl;
    // The store's details link; the running app's identifier is appended as its `id`.
    std::string storeDetailsUrl;

    void awake() override;
    void update() override;

    void OnHand();
    void OnExit();
    void OnExitYes();
    void OnExitNo();
    void OnSetting();
    void OnSettingNo();
    void OnPlay();
    void OnPrivacyPolicy();
    void OnPrivacyPolicyAccept();
    void OnFreeCashPanel();
    void OnFreeCashBack();
    void OnWatchVideo();
    void OnRateUs();
    void MoreGameLink();
    void OnCrossPromo();
    void OnCrossPromoClose();

private:
    void onBackKey();
    // Another panel is on screen: opening a second one would leave two flags set, which the back key
    // cannot undo, so the request is ignored.
    bool otherPanelOpen(const bool& flag) const;

    bool isExit = false;
    bool isSetting = false;
    bool isPrivacyPolicy = false;
    bool isFreeCash = false;
    bool isCrossPromo = false;
    menu::PanelPunch exitPunch_, settingPunch_, freeCashPunch_, crossPromoPunch_;
};

}  // namespace game
