// The steering scheme every vehicle of the run uses, shared across scenes: steer with the on-screen left
// and right buttons (both switches off), by tilting the device, or with an on-screen wheel. On desktop
// tilting is the keyboard's left and right keys or a gamepad's steering axis.
#pragma once

#include "platform/component.h"

namespace rt {

class World;

class SteeringSettings final : public Component {
    RT_CLASS(SteeringSettings)
public:
    static void describe(Describer<SteeringSettings>& d);

    bool useTiltSteering = false;
    bool useSteeringWheel = false;

    // The run's settings: made on first use on an object that survives scene loads.
    static SteeringSettings& of(World& world);
};

}  // namespace rt
