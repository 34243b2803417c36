// RayCastController: the rescue mission, on the player's ambulance. A ray straight down finds the
// accident point, where the ambulance is parked, frozen, its rear doors opened and, after a pause,
// closed again; at the hospital the loading bar fills while the ambulance stands in the bay, and a full
// bar completes the level. Running over a person ends the level as a crash three seconds later.
#pragma once

#include "platform/component.h"
#include "platform/physics.h"
#include "platform/ref.h"
#include "platform/scene_object.h"
#include "platform/ui.h"

namespace game {

class HudCameraScript;

class RayCastController final : public rt::Component {
    RT_CLASS(RayCastController)
public:
    static constexpr float kParkedHeight = -34.32f;
    static constexpr double kDoorsOpenSeconds = 5;
    static constexpr double kDoorsClosingSeconds = 1.5;
    static constexpr double kCrashSeconds = 3;
    static constexpr float kBarPerSecond = 0.3f;
    // The rear doors' clips, which the ambulance's doors carry.
    static constexpr const char* kLeftDoorOpen = "OrangeLeftOpen";
    static constexpr const char* kLeftDoorClose = "OrangeleftClose";
    static constexpr const char* kRightDoorOpen = "OrangeRightOpen";
    static constexpr const char* kRightDoorClose = "OrangeRightClose";
    static void describe(rt::Describer<RayCastController>& d);

    rt::RaycastHit hit;
    rt::Ref<HudCameraScript> hudScript;
    bool isParked = false;
    rt::Ref<rt::SceneObject> LeftDoor;
    rt::Ref<rt::SceneObject> RightDoor;
    rt::Ref<rt::SceneObject> LoadingBar;
    rt::Ref<rt::SceneObject> controller;
    rt::Ref<rt::Image> LoadingImage;
    rt::Ref<rt::Text> killtxt;

    void OnLoading();
    void endPosittion();
    void gameOver();
    void wait1();
    void wait();
    void SierenMute();
    void SierenON();

    void start() override;
    void update() override;
    void onTriggerStay(rt::Collider& other) override;
    void onTriggerExit(rt::Collider& other) override;
    void onCollisionEnter(const rt::Collision& collision) override;

private:
    void pickUp(rt::SceneObject& accidentPoint);
    void playDoors(const char* left, const char* right);
};

}  // namespace game
