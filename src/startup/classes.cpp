/*
 * Adds the start-up components to the class registry under the folder "startup". A new component
 * of this folder needs both its include and its add in the chain here.
 */
#include "startup/classes.h"

#include "platform/describe.h"
#include "startup/animation_events_script.h"
#include "startup/loading_manager.h"
#include "startup/loading_manager1.h"
#include "startup/loading_splash_privacy.h"
#include "startup/privacy_work.h"
#include "startup/splash.h"

namespace game {

void registerStartupClasses(rt::ClassRegistry& classes) {
    classes.folder("startup")
        .add<PrivacyWork>()
        .add<LoadingSplashPrivacy>()
        .add<Splash>()
        .add<LoadingManager>()
        .add<LoadingManager1>()
        .add<AnimationEventsScript>();
}

}  // namespace game
