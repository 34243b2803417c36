// The "Level Selection" scene: twenty level buttons with their markers and locks, the mission card
// with the chosen level's description, play, the free-cash panel and the loading screen.
#pragma once

namespace rt {
class SceneBuilder;
}

namespace content {

void buildLevelSelectionScene(rt::SceneBuilder& b);

}  // namespace content
