/*
 * Looks the steering settings up in the world and, when none are found, puts a new component on an
 * object kept alive across scene loads, so that later calls find the same one.
 */
#include "platform/drive/steering_settings.h"

#include "platform/scene_object.h"
#include "platform/world.h"

namespace rt {

void SteeringSettings::describe(Describer<SteeringSettings>& d) {
    d.base<Component>()
        .field("useTiltSteering", &SteeringSettings::useTiltSteering)
        .field("useSteeringWheel", &SteeringSettings::useSteeringWheel);
}

SteeringSettings& SteeringSettings::of(World& world) {
    if (auto* found = world.findObjectOfType<SteeringSettings>(true)) return *found;
    SceneObject& holder = world.createObject("Steering Settings");
    world.scenes().keepAlive(holder);
    return holder.addComponent<SteeringSettings>();
}

}  // namespace rt
