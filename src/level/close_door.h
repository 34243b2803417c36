// CloseDoor: when the stretcher's "PickDone" collider reaches the ambulance's open rear, the casualty is
// on board: the stretcher and the side camera that showed the pick-up are cleared away.
#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

namespace game {

class CloseDoor final : public rt::Component {
    RT_CLASS(CloseDoor)
public:
    static void describe(rt::Describer<CloseDoor>& d);
    rt::Ref<rt::SceneObject> Streather;
    rt::Ref<rt::SceneObject> SideCamera;
    void onTriggerEnter(rt::Collider& other) override;
};

}  // namespace game
