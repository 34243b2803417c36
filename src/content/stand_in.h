// Stand-ins: a still copy of a control's look on another object, drawing what the control draws where
// it draws it and pressing nothing. The tutorial shows them for controls that are hidden while it
// plays, or dimmed behind its overlay.
#pragma once

#include <string>

namespace rt {
class SceneBuilder;
class SceneObject;
}  // namespace rt

namespace content {

// A UI object under `parent`, placed in it as `control` is placed in its own parent: where the two
// parents cover the same rectangle, it stands where the control stands.
rt::SceneObject& placedLike(rt::SceneBuilder& b, const std::string& name, rt::SceneObject& parent,
                            const rt::SceneObject& control);
// Puts on `copy`, and on children made alike, the faces and captions of `control` and of its active
// children.
void drawAlike(rt::SceneBuilder& b, rt::SceneObject& copy, const rt::SceneObject& control);

}  // namespace content
