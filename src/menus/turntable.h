// Turntable: brings the ambulance on show at the vehicle selection into view. It shows only the model
// at the screen's index, writes its name, and turns slowly on real time.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"

namespace rt {
class SceneObject;
class Text;
}  // namespace rt

namespace game {

class VehicleSelection;

class Turntable final : public rt::Component {
    RT_CLASS(Turntable)
public:
    static void describe(rt::Describer<Turntable>& d);

    rt::Ref<VehicleSelection> selection;
    std::vector<rt::Ref<rt::SceneObject>> models;
    std::vector<std::string> names;
    rt::Ref<rt::Text> nameLabel;
    float degreesPerSecond = 24;

    void update() override;

private:
    int shown_ = -1;
};

}  // namespace game
