/*
 * On each update, reads the referenced vehicle's speed and writes it to whichever of the label and
 * dial is set; without a vehicle both keep what they last showed.
 */
#include "platform/drive/speedometer.h"

#include <cmath>
#include <string>

#include "platform/ui.h"
#include "platform/drive/vehicle_controller.h"

namespace rt {

void Speedometer::describe(Describer<Speedometer>& d) {
    d.base<Component>()
        .field("vehicle", &Speedometer::vehicle)
        .field("label", &Speedometer::label)
        .field("dial", &Speedometer::dial);
}

void Speedometer::update() {
    VehicleController* v = vehicle.get();
    if (!v) return;
    if (Text* t = label.get()) t->text = std::to_string(static_cast<int>(std::lround(v->speed()))) + " km/h";
    // A top speed of zero leaves the dial empty.
    if (Image* i = dial.get()) i->fillAmount = v->maxSpeed > 0 ? clamp01(v->speed() / v->maxSpeed) : 0;
}

}  // namespace rt
