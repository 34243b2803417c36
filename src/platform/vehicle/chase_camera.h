// The chase camera: follows a vehicle from one of several views (behind, far behind, bonnet, high above),
// easing its position and heading so that the vehicle's bumps do not shake the picture, and widening the
// view a little with speed. The camera button cycles the views.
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
    bool onBoard = false;  // fixed to the vehicle (the bonnet view): distance is then ahead of its middle
};

class ChaseCamera final : public Component {
    RT_CLASS(ChaseCamera)
public:
    static void describe(Describer<ChaseCamera>& d);

    Ref<SceneObject> target;
    std::vector<ChaseView> views{
        {"Behind", 7, 2.6f, 1.2f, 60, false},
        {"Far", 11, 4.2f, 1.0f, 60, false},
        {"Bonnet", 0.9f, 1.9f, 1.7f, 70, true},
        {"Above", 0.5f, 26, 0, 55, false},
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
