/*
 * Makes the red, yellow and green lamps of one signal head through the caller's lamp maker, and
 * files each in the traffic light's list for the direction it serves.
 */
#include "content/signal_lamps.h"

#include <cmath>
#include <vector>

#include "platform/drive/traffic_light.h"
#include "platform/mesh.h"
#include "platform/scene_object.h"

namespace content {

void signalLamps(rt::TrafficLight& light, rt::Vec3 arriving, const MakeLamp& lamp) {
    // The larger horizontal part of the heading decides: (0.2, 0, -0.9) is north-south. An exact
    // tie counts as east-west.
    bool northSouth = std::fabs(arriving.z) > std::fabs(arriving.x);
    struct Lamp {
        const char* name;
        rt::Color color;
        float height;
        // A reference, so adding to it changes the light's own list.
        std::vector<rt::Ref<rt::SceneObject>>& list;
    };
    const Lamp lamps[] = {
        {"Red", rt::Color::rgb(255, 40, 30), 0.45f, northSouth ? light.northSouthRed : light.eastWestRed},
        {"Yellow", rt::Color::rgb(255, 190, 20), 0,
         northSouth ? light.northSouthYellow : light.eastWestYellow},
        {"Green", rt::Color::rgb(40, 230, 90), -0.45f,
         northSouth ? light.northSouthGreen : light.eastWestGreen},
    };
    for (const Lamp& l : lamps) {
        rt::SceneObject& made = lamp(l.name, l.color, l.height);
        // The maker must return an object with a MeshRenderer, as the result is used unchecked.
        made.getComponent<rt::MeshRenderer>()->material.emission = 1;
        l.list.emplace_back(made);
    }
}

}  // namespace content
