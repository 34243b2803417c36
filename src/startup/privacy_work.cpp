/*
 * Holds up the start of the game until a stored consent flag is set. On creation it either
 * attaches the splash loader at once or freezes game time and shows the panel; AcceptPrivacy then
 * lets time run, stores the flag and attaches the same loader. The address that VisitWeb opens is
 * looked up in start.
 */
#include "startup/privacy_work.h"

#include "platform/world.h"
#include "progress/keys.h"
#include "startup/loading_splash_privacy.h"

namespace game {

void PrivacyWork::describe(rt::Describer<PrivacyWork>& d) {
    d.base<rt::Component>()
        .field("EmptyObj", &PrivacyWork::EmptyObj)
        .field("PrivacyPannel", &PrivacyWork::PrivacyPannel)
        .field("SelectedAccountName", &PrivacyWork::SelectedAccountName)
        .field("PrivacyURL", &PrivacyWork::PrivacyURL)
        .method("AcceptPrivacy", &PrivacyWork::AcceptPrivacy)
        .method("VisitWeb", &PrivacyWork::VisitWeb);
}

void PrivacyWork::awake() {
    // The loader gets an object of its own because the panel is this component's object and is
    // switched off after consent, and a routine does not run on an inactive object.
    EmptyObj = world().createObject("SceneLoaderObj");
    PrivacyPannel = object();
    if (world().prefs().getInt(key::kPrivacyPanel) == 1) {
        attachSplashLoader();
        PrivacyPannel->setActive(false);
        return;
    }
    world().clock().setTimeScale(0);
    PrivacyPannel->setActive(true);
}

void PrivacyWork::start() {
    // Without a matching row PrivacyURL stays as it was, and VisitWeb opens nothing while it is
    // empty.
    const PublisherAccount* account = publisherAccount(SelectedAccountName);
    if (!account) {
        log().error("PrivacyWork: no publisher account " +
                    std::to_string(static_cast<int>(SelectedAccountName)) +
                    "; the privacy link has no address");
        return;
    }
    PrivacyURL = std::string(account->privacyPolicyUrl);
}

void PrivacyWork::AcceptPrivacy() {
    // The loader's three seconds count game time, so they could not pass while the scale is still
    // 0.
    world().clock().setTimeScale(1);
    world().prefs().setInt(key::kPrivacyPanel, 1);
    attachSplashLoader();
    PrivacyPannel->setActive(false);
}

void PrivacyWork::VisitWeb() {
    if (PrivacyURL.empty()) {
        log().warning("PrivacyWork: the privacy link has no address to open");
        return;
    }
    world().device().openUrl(PrivacyURL);
}

void PrivacyWork::attachSplashLoader() {
    // A second acceptance (a script calling it twice) must not schedule a second scene load.
    if (!EmptyObj->getComponent<LoadingSplashPrivacy>()) EmptyObj->addComponent<LoadingSplashPrivacy>();
}

}  // namespace game
