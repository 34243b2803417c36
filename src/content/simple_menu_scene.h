// "Simple Menu": a plain main menu whose buttons only show and hide its panels (settings, privacy
// policy, exit), open the store, and go on to vehicle selection at once or, by quick start, through
// the "Pause" scene.
#pragma once

namespace rt {
class SceneBuilder;
}

namespace content {

void buildSimpleMenuScene(rt::SceneBuilder& b);

}  // namespace content
