// Shows a vehicle's speed: a label in whole km/h and a dial image filled to the share of its top speed.
#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace rt {

class Image;
class Text;
class VehicleController;

class Speedometer final : public Component {
    RT_CLASS(Speedometer)
public:
    static void describe(Describer<Speedometer>& d);
    Ref<VehicleController> vehicle;
    Ref<Text> label;
    Ref<Image> dial;
    void update() override;
};

}  // namespace rt
