// The "Main Menu" scene: title, balance, the big play button, the hand hint, the row of small buttons
// and the panels they open (settings, privacy policy, free cash, exit), and the loading screen.
#pragma once

namespace rt {
class SceneBuilder;
}

namespace content {

void buildMainMenuScene(rt::SceneBuilder& b);

}  // namespace content
