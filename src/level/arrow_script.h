// A guidance arrow that points at the next of ten fixed targets and moves on whenever the vehicle passes
// through any object tagged "Target" (which is switched off as it is passed).
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

namespace game {

class ArrowScript final : public rt::Component {
    RT_CLASS(ArrowScript)
public:
    static constexpr int kTargets = 10;
    static void describe(rt::Describer<ArrowScript>& d);

    rt::Ref<rt::SceneObject> targetObjects;
    std::vector<rt::Ref<rt::SceneObject>> waypoints;
    rt::Ref<rt::SceneObject> waypoint;
    int WPindexPointer = 0;

    void loadTargets();

    void start() override;
    void update() override;
    void onTriggerEnter(rt::Collider& other) override;
};

}  // namespace game
