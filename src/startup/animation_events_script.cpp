/*
 * Switches the progressBar object on and off through two methods that describe registers by name,
 * so that animation events can reach them. Both expect progressBar to be assigned.
 */
#include "startup/animation_events_script.h"

namespace game {

void AnimationEventsScript::describe(rt::Describer<AnimationEventsScript>& d) {
    d.base<rt::Component>()
        .field("progressBar", &AnimationEventsScript::progressBar)
        .method("showProgressBar", &AnimationEventsScript::showProgressBar)
        .method("hideProgressBar", &AnimationEventsScript::hideProgressBar);
}

void AnimationEventsScript::showProgressBar() {
    progressBar->setActive(true);
}

void AnimationEventsScript::hideProgressBar() {
    progressBar->setActive(false);
}

}  // namespace game
