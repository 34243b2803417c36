// Input as the game reads it: the device's back key, the driving keys, the fingers on the screen and the
// one pointer the menus follow. Front ends (window, headless driver) feed it; edges are counted per
// frame, so a press and release between two frames still reads as one press.
//
// Every finger has an id; the mouse is the finger kMouse. A finger that went down on an on-screen driving
// control is held by it until it lifts (UiSystem decides, as the frame begins). The pointer is the newest
// finger down that no driving control holds: pause can be pressed while another finger holds the
// accelerator. When that finger lifts the pointer rests where it was until another goes down; a mouse
// that moves without a button moves it too.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/math.h"

namespace rt {

enum class Key { Back, Up, Down, Left, Right, Brake, Camera, Count };

// A finger on the screen, in screen pixels (y downwards), as this frame sees it.
struct Touch {
    int id = 0;
    Vec2 position;
    bool down = false;           // went down since the last frame
    bool held = false;           // is down now
    bool up = false;             // lifted since the last frame
    bool heldByControl = false;  // a driving control holds it: it is not the pointer
};

// One change fed to the input from outside, as a recorder of the play hears it. A move of finger kMouse
// is the mouse moving, with or without its button.
struct InputChange {
    enum class Kind { KeyDown, KeyUp, FingerDown, FingerMove, FingerUp, SteerAxis, Tilt };
    Kind kind = Kind::KeyDown;
    Key key = Key::Back;
    int finger = 0;
    Vec2 position;
    float value = 0;  // the steering axis, or the tilt in degrees
};

class Input {
public:
    static constexpr int kMouse = 0;

    bool keyDown(Key k) const { return keys_[index(k)].down && !keys_[index(k)].taken; }
    bool keyHeld(Key k) const { return keys_[index(k)].held && !keys_[index(k)].taken; }
    bool keyUp(Key k) const { return keys_[index(k)].up && !keys_[index(k)].taken; }
    bool backDown() const { return keyDown(Key::Back); }
    bool backHeld() const { return keyHeld(Key::Back); }

    // The pointer, in screen pixels, y downwards.
    Vec2 pointerPosition() const { return pointer_; }
    bool pointerDown() const { return pointerState_.down; }
    bool pointerHeld() const { return pointerState_.held; }
    bool pointerUp() const { return pointerState_.up; }
    // The finger that is the pointer this frame, or none.

    // The fingers down this frame, and those lifted since the last one, oldest first.
    std::vector<Touch> touches() const;
    // That finger this frame, or none when it is not on the screen.
    std::optional<Touch> touch(int id) const;

    // Analogue steering from a gamepad, -1 to 1; 0 when none is connected.
    float steerAxis() const { return steerAxis_; }
    void setSteerAxis(float value);
    // How far the device is turned like a steering wheel, in degrees, clockwise positive, from its
    // accelerometer; none on a device without one. The tilt steering scheme steers by it.
    std::optional<float> tilt() const { return tilt_; }
    void setTilt(std::optional<float> degrees);

    void press(Key k);
    void release(Key k);
    // Something over the game (a full-screen ad) has used the key's current press: the game reads the
    // key as up, and sees no release, until the next press.
    void take(Key k) { keys_[index(k)].taken = true; }
    // A finger goes down, moves, lifts. A finger that goes down again while it is down only moves.
    void touchDown(int id, Vec2 position);
    void touchMove(int id, Vec2 position);
    void touchUp(int id, Vec2 position);
    // Every finger down lifts where it is (the window lost them).
    void liftAll();
    // The mouse: its button goes down and up; moving it without the button moves the pointer when no
    // finger has it.
    void pressPointer(Vec2 position) { touchDown(kMouse, position); }
    void releasePointer(Vec2 position) { touchUp(kMouse, position); }
    void movePointer(Vec2 position);

    // Told of each change that takes effect, in order, as it is fed in: what the next frame will see
    // comes from these alone. Empty: nobody listens.
    void setObserver(std::function<void(const InputChange&)> observer) { observer_ = std::move(observer); }

    // Called by the world as a frame begins: turns what was fed since the last frame into edges. The
    // pointer follows once UiSystem has said which new fingers driving controls hold: it calls
    // holdByControl for them, then settlePointer.
    void beginFrame();
    void holdByControl(int id);
    void settlePointer();

private:
    struct State {
        bool held = false, down = false, up = false;
        bool pressedSince = false, releasedSince = false;
        bool taken = false;  // keys only: see take()
    };
    struct Finger {
        int id = 0;
        uint64_t order = 0;  // when it went down: the newest has the highest
        Vec2 position;
        State state;
        bool heldByControl = false;
    };
    static size_t index(Key k) { return static_cast<size_t>(k); }
    static void advance(State& s);
    Finger* find(int id);
    const Finger* find(int id) const;
    static Touch touchOf(const Finger& f);
    void tell(const InputChange& change) const {
        if (observer_) observer_(change);
    }
    bool moveFinger(int id, Vec2 position);

    std::array<State, static_cast<size_t>(Key::Count)> keys_{};
    std::vector<Finger> fingers_;
    uint64_t nextOrder_ = 1;
    State pointerState_;
    Vec2 pointer_;
    uint64_t pointerOrder_ = 0;
    float steerAxis_ = 0;
    std::optional<float> tilt_;
    std::function<void(const InputChange&)> observer_;
};

}  // namespace rt
