// The on-screen driving controls: left, right, accelerate, brake and camera buttons (and a steering wheel
// for the wheel scheme) under a canvas group, plus the keyboard, a gamepad's steering axis and, in the
// tilt scheme, the device's tilt. Hiding the group (alpha 0) takes the controls away from the player:
// nothing they press drives then.
#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace rt {

class Button;
class CanvasGroup;
class Input;
class SceneBuilder;
class SceneObject;
class SteeringSettings;
class World;

struct DrivingInput {
    float throttle = 0;  // 0 to 1
    float brake = 0;     // 0 to 1; reverses once the vehicle stands
    float steer = 0;     // -1 (left) to 1 (right)
    // A stick, the tilt or a wheel gives the lock itself. Keys and buttons are all or nothing: the vehicle
    // winds their lock on and lets it come back at its own pace.
    bool steerIsLock = false;
    bool handbrake = false;
};

// The keyboard and gamepad alone, for a vehicle without on-screen controls.
DrivingInput keyboardInput(const Input& input, float axisDeadZone = 0.1f);

class DrivingControls final : public Component {
    RT_CLASS(DrivingControls)
public:
    static void describe(Describer<DrivingControls>& d);

    Ref<CanvasGroup> group;
    Ref<Button> left, right, accelerate, brake, handbrake, cameraButton;
    Ref<SceneObject> steeringWheel;  // shown in the wheel scheme; dragged sideways by its own finger
    float wheelTurn = 200;           // degrees the drawn wheel turns at full lock
    float axisDeadZone = 0.1f;
    float tiltLock = 30;     // in the tilt scheme, degrees of the device's tilt for full lock
    float tiltDeadZone = 3;  // and the tilt that still steers straight, as a hand is never quite level

    // What the player asks for at this moment.
    DrivingInput read() const;
    // Active, enabled and not hidden by a canvas group.
    bool visible() const;
    // The camera button: the chase camera, if there is one, goes to its next view.
    void ChangeCamera();

    void start() override;
    void update() override;

private:
    int scheme() const;
    void showScheme(int scheme);
    float tiltSteer(float degrees) const;
    Ref<SteeringSettings> settings_;
    int shownScheme_ = -1;
    bool dragging_ = false;
    int dragFinger_ = -1;
    float dragStartX_ = 0;
    float wheelSteer_ = 0;
};

// Builds the controls under `canvas` in the standard layout: steering bottom left, pedals bottom right,
// the camera button at the right edge. The first form for scene builders, the second for a live scene.
DrivingControls& makeDrivingControls(SceneBuilder& builder, SceneObject& canvas);
DrivingControls& makeDrivingControls(World& world, SceneObject& canvas);

}  // namespace rt
