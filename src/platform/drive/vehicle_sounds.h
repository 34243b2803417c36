// A vehicle's sounds, on the "All Audio Sources" object the vehicle makes for them: the engine loop
// (its pitch and loudness follow the revolutions through each gear, louder while it pulls) and crashes.
// Switching the object off silences them all, as a pause menu does. Sounds of a particular vehicle (a siren,
// a horn) are the game's to add.
#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace rt {

class AudioSource;
class VehicleController;

class VehicleSounds final : public Component {
    RT_CLASS(VehicleSounds)
public:
    static constexpr const char* kObjectName = "All Audio Sources";
    static void describe(Describer<VehicleSounds>& d);

    Ref<VehicleController> vehicle;
    Ref<AudioSource> engine, crash;
    float idlePitch = 0.8f;
    float topPitch = 2.0f;
    float idleVolume = 0.5f;
    float topVolume = 1.0f;
    float coastVolume = 0.75f;  // share of the loudness while the engine turns without pulling

    // Makes the object with its engine and crash sources for `owner`.
    static VehicleSounds& create(VehicleController& owner);
    void crashed(float impactSpeed);
    void lateUpdate() override;
};

}  // namespace rt
