// "Car Change": a showroom of three ambulances parked on an arc, the camera gliding from one to the
// next with the arrows; buy, play, the insufficient-cash and free-cash panels, and the loading screen.
#pragma once

namespace rt {
class SceneBuilder;
}

namespace content {

void buildCarChangeScene(rt::SceneBuilder& b);

}  // namespace content
