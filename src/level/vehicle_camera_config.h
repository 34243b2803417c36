// The player vehicle's camera configuration: when the vehicle comes into play the chase camera on
// `camFollow` follows it, from this vehicle's own distance and height. It also watches for water: driving
// into a trigger tagged "Water" (or falling below the world) stops the camera following, and two seconds
// later Fail() tells the HUD the level ended in a crash.
#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

namespace game {

class VehicleCameraConfig final : public rt::Component {
    RT_CLASS(VehicleCameraConfig)
public:
    static constexpr float kFailDelay = 2;
    static void describe(rt::Describer<VehicleCameraConfig>& d);

    rt::Ref<rt::SceneObject> camFollow;
    float distance = 7;
    float height = 2.6f;

    void Fail();
    // Called by the vehicle when it drops below the world: ends the level like water does.
    void FellBelowWorld();

    void onEnable() override;
    void start() override;
    void onTriggerEnter(rt::Collider& other) override;

private:
    void stopFollowing();
};

}  // namespace game
