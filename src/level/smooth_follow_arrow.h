// The high camera over a target set from outside (the level setup gives it the level's first target thing).
#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

namespace game {

class SmoothFollowArrow final : public rt::Component {
    RT_CLASS(SmoothFollowArrow)
public:
    static void describe(rt::Describer<SmoothFollowArrow>& d);

    rt::Ref<rt::SceneObject> target;
    float distance = 6;
    float height = 130;
    float heightDamping = 2;
    float rotationDamping = 3;
    rt::Ref<rt::SceneObject> tempObj;
    float side = 0;

    // Its dampings are fixed when it starts, whatever the scene gave.
    void start() override;
    void lateUpdate() override;
};

}  // namespace game
