// "GamePlay": every level of the game in one scene. The city with its traffic, the twenty levels' spawn
// points and mission groups, the six ambulances, the cameras and the HUD; built in slices behind the
// loading screen. The level setup and the HUD choose, when the scene starts, which level and which
// ambulance are switched on; the wiring that depends on the player's choice (the guidance arrow's
// gates, the siren the HUD starts, the traffic's density) is read from the stored choice here.
#pragma once

namespace rt {
class SceneBuilder;
}

namespace content {

void buildGamePlayScene(rt::SceneBuilder& b);

}  // namespace content
