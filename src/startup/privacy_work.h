// The start-up consent panel. Until "PrivacyPanel" is 1 the panel covers the screen and game time
// stands still; accepting stores the consent and hands over to the splash loader.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene_object.h"
#include "startup/publisher_accounts.h"

namespace game {

class PrivacyWork final : public rt::Component {
    RT_CLASS(PrivacyWork)
public:
    static void describe(rt::Describer<PrivacyWork>& d);

    AccountName SelectedAccountName = AccountName::KestrelLaneGames;

    void awake() override;
    void start() override;

    void AcceptPrivacy();
    void VisitWeb();

private:
    // Carries the splash loader once consent is there; made at creation, gone with the scene.
    void attachSplashLoader();

    rt::Ref<rt::SceneObject> EmptyObj;
    rt::Ref<rt::SceneObject> PrivacyPannel;
    std::string PrivacyURL;
};

}  // namespace game
