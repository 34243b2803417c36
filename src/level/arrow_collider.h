// Keeps the guidance route on the vehicle: when the vehicle reaches the current route point (that very
// object), the point is switched off and the next one becomes current, wrapping round after the last.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

namespace game {

class ArrowCollider final : public rt::Component {
    RT_CLASS(ArrowCollider)
public:
    static void describe(rt::Describer<ArrowCollider>& d);

    rt::Ref<rt::SceneObject> targetObjects;
    std::vector<rt::Ref<rt::SceneObject>> waypoints;
    rt::Ref<rt::SceneObject> waypoint;
    int WPindexPointer = 0;

    void loadTargets();

    void start() override;
    void onTriggerEnter(rt::Collider& other) override;
};

}  // namespace game
