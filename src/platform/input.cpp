/*
 * Gathers key, finger, mouse and axis changes as they are fed and turns them into edges that last
 * one frame. Feeding updates the held state at once and latches presses and lifts; beginFrame
 * moves the latches into down and up. The pointer is then chosen among the fingers by
 * settlePointer, which has to come after beginFrame and the holdByControl calls because it reads
 * what both leave behind.
 */
#include "platform/input.h"

#include <algorithm>

namespace rt {

void Input::press(Key k) {
    State& s = keys_[index(k)];
    s.held = true;
    s.pressedSince = true;
    tell({.kind = InputChange::Kind::KeyDown, .key = k});
}

void Input::release(Key k) {
    State& s = keys_[index(k)];
    // A release with no press behind it makes no edge and is not told to the observer.
    if (!s.held && !s.pressedSince) return;
    s.releasedSince = true;
    s.held = false;
    tell({.kind = InputChange::Kind::KeyUp, .key = k});
}

void Input::setSteerAxis(float value) {
    if (value == steerAxis_) return;
    steerAxis_ = value;
    tell({.kind = InputChange::Kind::SteerAxis, .value = value});
}

void Input::setTilt(std::optional<float> degrees) {
    if (degrees == tilt_) return;
    tilt_ = degrees;
    // A device loses its accelerometer only in tests; a recording has no word for it.
    if (degrees) tell({.kind = InputChange::Kind::Tilt, .value = *degrees});
}

Input::Finger* Input::find(int id) {
    for (Finger& f : fingers_)
        if (f.id == id) return &f;
    return nullptr;
}

const Input::Finger* Input::find(int id) const {
    for (const Finger& f : fingers_)
        if (f.id == id) return &f;
    return nullptr;
}

void Input::touchDown(int id, Vec2 position) {
    Finger* f = find(id);
    if (f && f->state.held) {
        f->position = position;
        tell({.kind = InputChange::Kind::FingerDown, .finger = id, .position = position});
        return;
    }
    if (!f) f = &fingers_.emplace_back();
    // Down again after a lift this frame has not seen yet: a new press, and the lift still shows.
    f->id = id;
    // A fresh order even for a known id, so that settlePointer sees a new press and not the old
    // one going on.
    f->order = nextOrder_++;
    f->position = position;
    f->heldByControl = false;
    f->state.held = true;
    f->state.pressedSince = true;
    tell({.kind = InputChange::Kind::FingerDown, .finger = id, .position = position});
}

// Tells the observer nothing itself; the result lets the callers report only moves that took
// effect.
bool Input::moveFinger(int id, Vec2 position) {
    Finger* f = find(id);
    if (!f || !f->state.held) return false;
    f->position = position;
    return true;
}

void Input::touchMove(int id, Vec2 position) {
    if (moveFinger(id, position))
        tell({.kind = InputChange::Kind::FingerMove, .finger = id, .position = position});
}

void Input::touchUp(int id, Vec2 position) {
    Finger* f = find(id);
    if (!f || !(f->state.held || f->state.pressedSince)) return;
    f->position = position;
    f->state.releasedSince = true;
    f->state.held = false;
    tell({.kind = InputChange::Kind::FingerUp, .finger = id, .position = position});
}

// touchUp only marks a finger and leaves the erasing to beginFrame, so the loop stays valid.
void Input::liftAll() {
    for (Finger& f : fingers_)
        if (f.state.held) touchUp(f.id, f.position);
}

void Input::movePointer(Vec2 position) {
    if (!moveFinger(kMouse, position)) {
        // Another finger has the pointer, so a mouse without its button down may not pull it away.
        if (pointerState_.held) return;
        pointer_ = position;
    }
    tell({.kind = InputChange::Kind::FingerMove, .finger = kMouse, .position = position});
}

// A press and release between two frames gives down and up together, with held already false.
void Input::advance(State& s) {
    s.down = s.pressedSince;
    s.up = s.releasedSince;
    s.pressedSince = s.releasedSince = false;
}

void Input::beginFrame() {
    for (State& s : keys_) {
        if (s.pressedSince) s.taken = false;
        advance(s);
    }
    // A finger whose lift the last frame showed is gone.
    std::erase_if(fingers_, [](const Finger& f) {
        // Tested before the latches are cleared below. Done after, it would drop a finger lifted
        // since the last frame before its up was ever seen.
        return !f.state.held && !f.state.pressedSince && !f.state.releasedSince;
    });
    for (Finger& f : fingers_) advance(f.state);
    // A finger pressed again keeps its old slot but has a newer order, so the list can be out of
    // sequence.
    std::sort(fingers_.begin(), fingers_.end(),
              [](const Finger& a, const Finger& b) { return a.order < b.order; });
}

void Input::holdByControl(int id) {
    if (Finger* f = find(id)) f->heldByControl = true;
}

void Input::settlePointer() {
    // The newest finger that went down this frame, and that no control holds, takes the pointer.
    const Finger* newest = nullptr;
    for (const Finger& f : fingers_)
        if (f.state.down && !f.heldByControl && (!newest || f.order > newest->order)) newest = &f;
    // Orders are compared, not ids, so the same finger tapping twice counts as two presses.
    bool takenOver = newest && newest->order != pointerOrder_;
    if (newest) pointerOrder_ = newest->order;
    // Looked up by the remembered order: if finger 6 took over from 5 and lifts, the pointer does
    // not fall back to 5, even if that one is still held.
    const Finger* finger = nullptr;
    for (const Finger& f : fingers_)
        if (f.order == pointerOrder_ && !f.heldByControl) finger = &f;
    // Only the state is cleared; the position stays where the pointer last was.
    if (!finger) {
        pointerState_ = {};
        return;
    }
    pointer_ = finger->position;
    pointerState_.down = takenOver;
    pointerState_.held = finger->state.held;
    pointerState_.up = finger->state.up;
}

Touch Input::touchOf(const Finger& f) {
    return {f.id, f.position, f.state.down, f.state.held, f.state.up, f.heldByControl};
}

std::vector<Touch> Input::touches() const {
    std::vector<Touch> out;
    out.reserve(fingers_.size());
    for (const Finger& f : fingers_) out.push_back(touchOf(f));
    return out;
}

std::optional<Touch> Input::touch(int id) const {
    if (const Finger* f = find(id)) return touchOf(*f);
    return std::nullopt;
}

}  // namespace rt
