// The "Game Over" scene: the result card with its three panels (crash, time up, level complete), the
// time left and the earning, the next, restart and home buttons, and the loading screen.
#pragma once

namespace rt {
class SceneBuilder;
}

namespace content {

void buildGameOverScene(rt::SceneBuilder& b);

}  // namespace content
