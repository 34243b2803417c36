// "Pause": a break on the way to play, reached by the simple menu's quick start. Continue goes on to
// vehicle selection; the main-menu button and the back key go home.
#pragma once

namespace rt {
class SceneBuilder;
}

namespace content {

void buildPauseScene(rt::SceneBuilder& b);

}  // namespace content
