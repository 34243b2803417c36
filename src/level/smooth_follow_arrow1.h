// The high camera over the player's vehicle: it looks up the object tagged "Player" every frame.
#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

namespace game {

class SmoothFollowArrow1 final : public rt::Component {
    RT_CLASS(SmoothFollowArrow1)
public:
    static void describe(rt::Describer<SmoothFollowArrow1>& d);

    rt::Ref<rt::SceneObject> target;
    float distance = 6;
    float height = 130;
    float heightDamping = 2;
    float rotationDamping = 3;
    rt::Ref<rt::SceneObject> tempObj;
    float side = 0;

    void start() override;
    void lateUpdate() override;
};

}  // namespace game
