// Input as the game reads it: the device's back key, the driving keys and the primary pointer.
// Front ends (window, headless driver) feed it; edges are counted per frame, so a press and release
// between two frames still reads as one press.
#pragma once

#include <array>
#include <optional>

#include "platform/math.h"

namespace rt {

enum class Key { Back, Up, Down, Left, Right, Brake, Camera, Count };

class Input {
public:
    bool keyDown(Key k) const { return keys_[index(k)].down; }
    bool keyHeld(Key k) const { return keys_[index(k)].held; }
    bool keyUp(Key k) const { return keys_[index(k)].up; }
    bool backDown() const { return keyDown(Key::Back); }
    bool backHeld() const { return keyHeld(Key::Back); }

    // Pointer in screen pixels, y downwards.
    Vec2 pointerPosition() const { return pointer_; }
    bool pointerDown() const { return pointerState_.down; }
    bool pointerHeld() const { return pointerState_.held; }
    bool pointerUp() const { return pointerState_.up; }

    // Analogue steering from a gamepad, -1 to 1; 0 when none is connected.
    float steerAxis() const { return steerAxis_; }
    void setSteerAxis(float value) { steerAxis_ = value; }
    // How far the device is turned like a steering wheel, in degrees, clockwise positive, from its
    // accelerometer; none on a device without one. The tilt steering scheme steers by it.
    std::optional<float> tilt() const { return tilt_; }
    void setTilt(std::optional<float> degrees) { tilt_ = degrees; }

    void press(Key k);
    void release(Key k);
    void movePointer(Vec2 position) { pointer_ = position; }
    void pressPointer(Vec2 position);
    void releasePointer(Vec2 position);

    // Called by the world as a frame begins: turns what was fed since the last frame into edges.
    void beginFrame();

private:
    struct State {
        bool held = false, down = false, up = false;
        bool pressedSince = false, releasedSince = false;
    };
    static size_t index(Key k) { return static_cast<size_t>(k); }
    static void advance(State& s);
    std::array<State, static_cast<size_t>(Key::Count)> keys_{};
    State pointerState_;
    Vec2 pointer_;
    float steerAxis_ = 0;
    std::optional<float> tilt_;
};

}  // namespace rt
