#include "platform/input.h"

namespace rt {

void Input::press(Key k) {
    State& s = keys_[index(k)];
    s.held = true;
    s.pressedSince = true;
}

void Input::release(Key k) {
    State& s = keys_[index(k)];
    if (s.held || s.pressedSince) s.releasedSince = true;
    s.held = false;
}

void Input::pressPointer(Vec2 position) {
    pointer_ = position;
    pointerState_.held = true;
    pointerState_.pressedSince = true;
}

void Input::releasePointer(Vec2 position) {
    pointer_ = position;
    if (pointerState_.held || pointerState_.pressedSince) pointerState_.releasedSince = true;
    pointerState_.held = false;
}

void Input::advance(State& s) {
    s.down = s.pressedSince;
    s.up = s.releasedSince;
    s.pressedSince = s.releasedSince = false;
}

void Input::beginFrame() {
    for (State& s : keys_) advance(s);
    advance(pointerState_);
}

}  // namespace rt
