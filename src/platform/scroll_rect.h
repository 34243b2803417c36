// ScrollRect: a view the finger drags. Its own rectangle is the viewport; `content` moves inside it.
// A press becomes a drag once the finger has moved `dragThreshold` canvas units, and from then on the
// button under the finger no longer clicks. After the release the content glides on and slows down;
// past an end it is pulled back. With `snapInterval` set, a released content comes to rest where its
// anchored position is a whole multiple of the interval: the one nearest to where the finger let go,
// or the next one along when the finger flicked. Runs on real time, like every UI motion.
//
//     auto& view = viewport.addComponent<rt::ScrollRect>();
//     view.content = list.getComponent<rt::RectTransform>();
//     view.snapInterval = 300;  // one item
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace rt {

class RectTransform;

class ScrollRect final : public Component {
    RT_CLASS(ScrollRect)
public:
    static void describe(Describer<ScrollRect>& d);

    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = false;
    bool inertia = true;
    // The part of the glide's speed left after one second.
    float decelerationRate = 0.135f;
    // About how long, in seconds, a pull back past an end (or onto a snap point) takes.
    float elasticity = 0.1f;
    // Canvas units; 0: the content rests wherever the glide ends.
    float snapInterval = 0;
    float dragThreshold = 12;

    void update() override;

    // Places the content at once (its anchored position, canvas units) and stops any glide.
    void jumpTo(float x, float y);
    // Glides the content there (kept in bounds), as it glides onto a snap point.
    void glideTo(float x, float y);
    bool dragging() const { return dragging_; }
    bool moving() const;
    // Canvas units per second.
    Vec2 velocity() const { return velocity_; }

private:
    struct Bounds {
        Vec2 min, max;  // the content's anchored positions at which it still covers the viewport
    };
    Bounds bounds() const;
    Vec2 axes() const { return {horizontal ? 1.0f : 0.0f, vertical ? 1.0f : 0.0f}; }
    bool pressedOnView(Vec2 screenPoint) const;
    void follow(Vec2 pointer, float dt);
    void glide(float dt);
    // Where a glide from here at this speed would end, rounded to the nearest snap point in bounds.
    Vec2 snapTarget(Vec2 from) const;

    bool tracking_ = false;  // the finger went down on the view and is still down
    bool dragging_ = false;
    bool snapping_ = false;
    Vec2 pressedAt_;  // canvas units
    Vec2 dragStart_;  // the content's position when the press began
    Vec2 velocity_;
    Vec2 snapGoal_;
};

}  // namespace rt
