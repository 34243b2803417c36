// The chase camera: follows a vehicle from one of several views (behind, far behind, bonnet, high above),
// easing its position and heading so that the vehicle's bumps do not shake the picture, and widening the
// view a little with speed. The camera button cycles the views. No view is ever inside the vehicle: the
// views behind look over its roof at the road ahead, and the bonnet view rides just ahead of its nose.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"

namespace rt {

class SceneObject;

struct ChaseView {
    std::string name;
    float distance = 7;       // behind the target, along its heading
    float height = 2.6f;      // above the target
    float lookHeight = 1.2f;  // the point above the target the camera looks at
    float fieldOfView = 60;
    // Fixed to the vehicle (the bonnet view): distance is then ahead of the front of its box collider,
    // and the camera looks lookHeight above the road 20 m ahead.
    bool onBoard = false;
    float lookAhead = 0;  // how far ahead of the target the camera looks, along its heading
};

class ChaseCamera final : public Component {
    RT_CLASS(ChaseCamera)
public:
    static void describe(Describer<ChaseCamera>& d);

    Ref<SceneObject> target;
    std::vector<ChaseView> views{
        {"Behind", 9, 4.6f, 1.6f, 60, false, 8},
        {"Far", 13, 6.5f, 1.2f, 60, false, 9},
        {"Bonnet", 0.35f, 1.5f, 0.6f, 70, true, 0},
        {"Above", 0.5f, 26, 0, 55, false, 0},
    };
    int view = 0;
    float positionDamping = 8;    // per second
    float headingDamping = 4;     // per second
    float speedFieldOfView = 12;  // extra degrees at the vehicle's top speed

    void nextView();
    std::string viewName() const;
    // A vehicle's own placement of the behind view.
    void setBehindView(float distance, float height);

    void onEnable() override;
    void lateUpdate() override;

private:
    bool snap_ = true;
    float heading_ = 0;  // degrees
};

}  // namespace rt
