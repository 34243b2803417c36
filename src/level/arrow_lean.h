// The guide arrow's model, a child of the arrow that turns towards the target: it keeps pointing the
// way its parent points but turns its face to whichever camera draws the level, so it never shows its
// edge, and where that camera cannot see the arrow over the roof (the bonnet view), it stands ahead in
// the camera's view instead.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

namespace game {

class ArrowLean final : public rt::Component {
    RT_CLASS(ArrowLean)
public:
    static void describe(rt::Describer<ArrowLean>& d);

    // How far the arrow's own direction gives way to the camera's: 0 lies flat, 1 faces it squarely
    // (and an arrow pointing straight away from the camera shrinks to a point).
    float lean = 0.8f;
    rt::Vec3 ahead{0, 1.6f, 10};  // where it stands in a camera's view that misses it: up and forward
    bool inView = true;           // the camera sees it over the roof

    void lateUpdate() override;
};

}  // namespace game
