// The graphics quality dialog (three presets and a close button) over a menu's canvas, with the small
// button that brings it back once closed. It asks on the first visit of the screen that carries it,
// until the player closes it.
#pragma once

namespace rt {
class SceneBuilder;
class SceneObject;
}  // namespace rt

namespace game {
class Quality;
}

namespace content {

// The button that brings the dialog back, with the dialog's logic: made with the menu's own buttons, so
// that the panels opened over the menu cover it. `reopenAt`: where it stands, from the canvas's top
// centre.
game::Quality& qualityButton(rt::SceneBuilder& b, rt::SceneObject& canvas, float reopenAt);
// The dialog itself, over everything made before it.
void qualityDialog(rt::SceneBuilder& b, rt::SceneObject& canvas, game::Quality& quality);

}  // namespace content
