#include "platform/drive/speedometer.h"

#include <cmath>
#include <string>

#include "platform/drive/vehicle_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui.h"

namespace rt {

namespace {
constexpr float kKmh = 3.6f;
}  // namespace

void Speedometer::describe(Describer<Speedometer>& d) {
    d.base<Component>()
        .field("vehicle", &Speedometer::vehicle)
        .field("label", &Speedometer::label)
        .field("dial", &Speedometer::dial);
}

void Speedometer::lateUpdate() {
    VehicleController* v = vehicle.get();
    if (!v) return;
    // The body as it stands this frame: a vehicle the game holds (parked at the pick-up) stands still,
    // whatever it last drove at before a pause or before the step that would have said so.
    const Rigidbody* body = v->getComponent<Rigidbody>();
    float kmh = !body ? v->speed() : body->isKinematic ? 0 : body->velocity().length() * kKmh;
    if (Text* t = label.get()) t->text = std::to_string(static_cast<int>(std::lround(kmh))) + " km/h";
    if (Image* i = dial.get()) i->fillAmount = v->maxSpeed > 0 ? clamp01(kmh / v->maxSpeed) : 0;
}

}  // namespace rt
