// A lower following camera over the first object tagged "Target" found when it starts.
#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

namespace game {

class SmoothFollowCSharp final : public rt::Component {
    RT_CLASS(SmoothFollowCSharp)
public:
    static void describe(rt::Describer<SmoothFollowCSharp>& d);

    rt::Ref<rt::SceneObject> target;
    float distance = 10;
    float height = 1.5f;
    float heightDamping = 5;
    float rotationDamping = 10;
    rt::Ref<rt::SceneObject> tempObj;

    void start() override;
    void lateUpdate() override;
};

}  // namespace game
