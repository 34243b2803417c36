// The "Ambulance Selection" scene: the six ambulances on a turntable with their names, stats and
// prices, the arrows, buy and play, the insufficient-cash and free-cash panels, and the loading screen.
#pragma once

namespace rt {
class SceneBuilder;
}

namespace content {

void buildAmbulanceSelectionScene(rt::SceneBuilder& b);

}  // namespace content
