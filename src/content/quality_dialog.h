// The graphics quality dialog (three presets and a close button) over a menu's canvas, with the small
// button that brings it back once closed. It asks on the first visit of the screen that carries it,
// until the player closes it.
#pragma once

namespace rt {
class SceneBuilder;
class SceneObject;
}  // namespace rt

namespace content {

// `reopenAt`: where the button that brings the dialog back stands, from the canvas's top centre.
void qualityDialog(rt::SceneBuilder& b, rt::SceneObject& canvas, float reopenAt);

}  // namespace content
