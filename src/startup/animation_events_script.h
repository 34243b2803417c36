// Shows and hides a progress bar when the events of an animation on the same object call it by name.
#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

namespace game {

class AnimationEventsScript final : public rt::Component {
    RT_CLASS(AnimationEventsScript)
public:
    static void describe(rt::Describer<AnimationEventsScript>& d);

    rt::Ref<rt::SceneObject> progressBar;

    void showProgressBar();
    void hideProgressBar();
};

}  // namespace game
