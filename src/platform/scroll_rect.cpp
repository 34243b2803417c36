/*
 * Moves the content's anchored position in one of two ways each frame: follow() while a finger
 * drags it, glide() at other times. update() turns pointer input into the tracking, dragging and
 * snapping flags that choose between them. follow() also measures the velocity, which snapTarget()
 * uses to pick a resting place and glide() uses to carry on the motion. Positions are in canvas
 * units, and the limits are worked out anew from the current rectangles whenever they are needed.
 */
#include "platform/scroll_rect.h"

#include <cmath>

#include "platform/scene_object.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace rt {

namespace {

// Returns a reference, so loops over i = 0 (x) and 1 (y) can write one component; get() is the
// reading counterpart that also takes temporaries.
float& axis(Vec2& v, int i) {
    return i == 0 ? v.x : v.y;
}
float get(Vec2 v, int i) {
    return i == 0 ? v.x : v.y;
}

Rect inCanvasUnits(Rect r, float scale) {
    return {r.x / scale, r.y / scale, r.width / scale, r.height / scale};
}

// Past an end the content follows the finger less and less, never more than a view's length.
float rubberBand(float position, float min, float max, float viewSize) {
    float over = position < min ? position - min : position > max ? position - max : 0;
    // The size test also keeps the division below from meeting a zero view.
    if (over == 0 || viewSize <= 0) return position;
    // With a view of 400 and a finger 400 past the end, the term is 1 - 1/1.55, about 0.355, so
    // the content goes about 142 past it. The result approaches 400 but does not reach it.
    float pulled = (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize;
    return (over < 0 ? min - pulled : max + pulled);
}

constexpr float kRestingSpeed = 1.0f;      // canvas units per second
constexpr float kRestingDistance = 0.01f;  // canvas units
constexpr float kVelocitySmoothing = 10.0f;

}  // namespace

void ScrollRect::describe(Describer<ScrollRect>& d) {
    d.base<Component>()
        .field("content", &ScrollRect::content)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical)
        .field("inertia", &ScrollRect::inertia)
        .field("decelerationRate", &ScrollRect::decelerationRate)
        .field("elasticity", &ScrollRect::elasticity)
        .field("snapInterval", &ScrollRect::snapInterval)
        .field("dragThreshold", &ScrollRect::dragThreshold)
        .property("dragging", &ScrollRect::dragging)
        .property("moving", &ScrollRect::moving)
        .method("jumpTo", &ScrollRect::jumpTo)
        .method("glideTo", &ScrollRect::glideTo);
}

// Comparing with exactly 0 works because glide() sets a speed below the resting limit to 0 instead
// of letting it fade without end.
bool ScrollRect::moving() const {
    return dragging_ || snapping_ || velocity_.x != 0 || velocity_.y != 0;
}

// The position is not clamped: on an enabled axis, later updates pull a place past an end back
// into bounds.
void ScrollRect::jumpTo(float x, float y) {
    content->anchoredPosition = {x, y};
    tracking_ = dragging_ = snapping_ = false;
    velocity_ = {};
}

// The current velocity is kept, so a content already in motion bends towards the goal without a
// jolt. A goal on a disabled axis has no effect.
void ScrollRect::glideTo(float x, float y) {
    Bounds b = bounds();
    tracking_ = dragging_ = false;
    snapping_ = true;
    snapGoal_ = {std::clamp(x, b.min.x, b.max.x), std::clamp(y, b.min.y, b.max.y)};
}

// Each limit is the current position plus the gap between matching edges, so anchors and pivot
// need no special care. At position 0, a view from 0 to 300 and a content from 0 to 1000 give max
// 0 and min -700. A content only 200 wide would give min 100, which is lowered to max.
ScrollRect::Bounds ScrollRect::bounds() const {
    const UiSystem& ui = world().ui();
    float scale = ui.canvasScale();
    Rect view = inCanvasUnits(ui.screenRect(object()), scale);
    Rect c = inCanvasUnits(ui.screenRect(content->object()), scale);
    Vec2 pos = content->anchoredPosition;
    // Canvas y grows downwards, so the same rule serves both axes.
    Bounds b{
        {pos.x + (view.x + view.width) - (c.x + c.width), pos.y + (view.y + view.height) - (c.y + c.height)},
        {pos.x + view.x - c.x, pos.y + view.y - c.y}};
    // Content smaller than the view keeps to its start (left or top) edge.
    b.min.x = std::min(b.min.x, b.max.x);
    b.min.y = std::min(b.min.y, b.max.y);
    return b;
}

// Walks up from the topmost hit, so a press on a button inside the content counts, while one on
// something unrelated lying over the view does not.
bool ScrollRect::pressedOnView(Vec2 screenPoint) const {
    for (const SceneObject* o = world().ui().hitTest(screenPoint); o; o = o->parent())
        if (o == &object()) return true;
    return false;
}

void ScrollRect::update() {
    const Input& in = world().input();
    float dt = world().clock().unscaledDeltaTime();
    float scale = world().ui().canvasScale();
    Vec2 pointer = in.pointerPosition() * (1.0f / scale);
    if (in.pointerDown() && pressedOnView(in.pointerPosition())) {
        // A finger on a gliding list stops it.
        tracking_ = true;
        dragging_ = snapping_ = false;
        pressedAt_ = pointer;
        dragStart_ = content->anchoredPosition;
        velocity_ = {};
    }
    if (tracking_) {
        follow(pointer, dt);
        // Tested after follow(), so the last movement before the release still counts. A tap
        // without a drag gets here too, and sends a content stopped between two snap points to the
        // nearest one.
        if (!in.pointerHeld()) {
            tracking_ = dragging_ = false;
            if (snapInterval > 0) {
                snapping_ = true;
                snapGoal_ = snapTarget(content->anchoredPosition);
            }
        }
    }
    if (!dragging_) glide(dt);
}

void ScrollRect::follow(Vec2 pointer, float dt) {
    Vec2 moved = pointer - pressedAt_;
    // Movement along a locked axis is dropped before the threshold test. With a threshold of 12, a
    // move of (9, 8) is 12.04 long and starts a drag if both axes are free, but counts as 9 and
    // does not if only x is.
    moved = {horizontal ? moved.x : 0, vertical ? moved.y : 0};
    if (!dragging_) {
        if (std::hypot(moved.x, moved.y) < dragThreshold) return;
        dragging_ = true;
        world().ui().cancelPress();
    }
    Bounds b = bounds();
    const UiSystem& ui = world().ui();
    Rect view = inCanvasUnits(ui.screenRect(object()), ui.canvasScale());
    Vec2 pos = content->anchoredPosition;
    Vec2 next = pos;
    for (int i = 0; i < 2; ++i) {
        if (get(axes(), i) == 0) continue;
        float viewSize = i == 0 ? view.width : view.height;
        // Worked out from the start of the drag, not from the last frame; otherwise the resistance
        // would be applied again to a position that already includes it.
        axis(next, i) =
            rubberBand(get(dragStart_, i) + get(moved, i), get(b.min, i), get(b.max, i), viewSize);
        if (dt > 0) {
            float speed = (get(next, i) - get(pos, i)) / dt;
            // Blends the new speed in to steady uneven frames: at 60 frames per second each one
            // closes a sixth of the gap, and from 0.1 s upwards the new speed is taken whole.
            axis(velocity_, i) += (speed - get(velocity_, i)) * std::min(1.0f, dt * kVelocitySmoothing);
        }
    }
    content->anchoredPosition = next;
}

Vec2 ScrollRect::snapTarget(Vec2 from) const {
    Bounds b = bounds();
    Vec2 goal = from;
    // An exponential slow-down at this rate covers speed × (−1 / ln rate) before it stops; a flick
    // carries the content one interval on at most, so that a list of items moves one item per flick.
    float reach =
        inertia && decelerationRate > 0 && decelerationRate < 1 ? -1.0f / std::log(decelerationRate) : 0;
    for (int i = 0; i < 2; ++i) {
        if (get(axes(), i) == 0) continue;
        // With interval 300 and rate 0.135, reach is about 0.5 s. From -80 at speed -900 the glide
        // of -450 is cut to -300, and -380 rounds to -300; at speed -100 the sum is -130, which
        // rounds to 0. The bounds come last, so an end that is no multiple of the interval can
        // still be a resting place.
        float glide = std::clamp(get(velocity_, i) * reach, -snapInterval, snapInterval);
        float snapped = std::round((get(from, i) + glide) / snapInterval) * snapInterval;
        axis(goal, i) = std::clamp(snapped, get(b.min, i), get(b.max, i));
    }
    return goal;
}

void ScrollRect::glide(float dt) {
    if (dt <= 0) return;
    Bounds b = bounds();
    Vec2 pos = content->anchoredPosition;
    bool settled = true;
    for (int i = 0; i < 2; ++i) {
        float& p = axis(pos, i);
        float& v = axis(velocity_, i);
        if (get(axes(), i) == 0) {
            v = 0;
            continue;
        }
        float lo = get(b.min, i), hi = get(b.max, i);
        // Snapping comes first, so neither the ends nor free gliding disturb it. The pull back
        // past an end comes before inertia, which therefore acts only within bounds.
        if (snapping_) {
            float goal = get(snapGoal_, i);
            p = smoothDamp(p, goal, v, elasticity, dt);
            // Landing exactly on the goal is what lets the next test compare for equality.
            if (std::fabs(p - goal) < kRestingDistance) p = goal, v = 0;
            if (p != goal) settled = false;
        } else if (p < lo || p > hi) {
            float edge = std::clamp(p, lo, hi);
            p = smoothDamp(p, edge, v, elasticity, dt);
            if (std::fabs(p - edge) < kRestingDistance) p = edge, v = 0;
        } else if (inertia) {
            // Raising the rate to dt makes the slow-down independent of frame rate: at 0.135, a
            // speed of 1000 is 135 after one second however it is divided.
            v *= std::pow(decelerationRate, dt);
            p += v * dt;
            if (std::fabs(v) < kRestingSpeed) v = 0;
        } else {
            v = 0;
        }
    }
    if (snapping_ && settled) {
        snapping_ = false;
        velocity_ = {};
    }
    content->anchoredPosition = pos;
}

}  // namespace rt
