// "Mode Selection": career or free mode on two signs in the evening city, chosen by lifting the finger
// over one; a small sign leads back to the main menu. An emblem in the corner is sized for the screen.
#pragma once

namespace rt {
class SceneBuilder;
}

namespace content {

void buildModeSelectionScene(rt::SceneBuilder& b);

}  // namespace content
