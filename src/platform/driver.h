// Driver: plays the game the way a player does, one fixed frame of 1/60 s at a time. Tests, scenario
// scripts and the demo use it. A tap or a back press happens between two frames, as a touch that arrived
// since the last frame would, and then one frame runs so that its effect is visible.
//
//     rt::Driver driver(world);
//     driver.tap("Canvas/Pause/Resume");       // fails, naming the path, if the player could not press it
//     driver.runUntil([&] { return world.scenes().current() == "Menu"; }, 5);
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input.h"
#include "platform/math.h"
#include "platform/value.h"

namespace rt {

class Button;
class Presenter;
class World;

class Driver {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    // What a failed action wanted and what it met instead.
    using FailureHandler = std::function<void(const std::string& expected, const std::string& found)>;

    explicit Driver(World& world, Presenter* presenter = nullptr);

    World& world() const { return world_; }
    // Failures go here; without a handler they are errors in the world's log.
    void setFailureHandler(FailureHandler handler) { onFailure_ = std::move(handler); }
    // Called after each frame the driver plays: a recorder of the run, a digest to compare two runs by.
    void setFrameObserver(std::function<void()> observer) { onFrame_ = std::move(observer); }

    // One frame: window events in, the world's tick, the frame drawn. Nothing runs, and false comes back,
    // once the game has asked to quit or the window has been closed.
    bool tick(float realSeconds = kFrameSeconds);
    // Frames of 1/60 s for that much real time (rounded to whole frames).
    void run(double seconds);
    // Plays until `predicate` holds (it is asked before the first frame and after each one), at most
    // `limitSeconds`. False when it never held; that is the caller's to report.
    bool runUntil(const std::function<bool()>& predicate, double limitSeconds);

    // Clicks the button on the object at `path` if the player could press it, then runs one frame.
    bool tap(std::string_view path);
    // Clicks the first button in scene order with a click listener that calls `method` of a component of
    // class `className` (with `argument`, when one is given) and that the player can press; one frame.
    bool tapMethod(std::string_view className, std::string_view method,
                   const std::optional<Value>& argument = std::nullopt);
    // The button tapMethod would click, or none; `whyNot` then says what stood in the way.
    Button* findTappable(std::string_view className, std::string_view method,
                         const std::optional<Value>& argument, std::string* whyNot = nullptr) const;
    // One press of the back key: down for one frame, released before the next.
    void back();
    // The key held down for that long (at least one frame), released before the next frame.
    void hold(Key key, double seconds);

    // A finger on the screen (pixels, y downwards; the mouse unless another is named): it goes down,
    // moves in even steps over that long (at least one frame) and lifts. Each plays its frames, so what
    // it did is visible afterwards.
    void pointerDown(Vec2 screenPoint, int finger = Input::kMouse);
    void pointerMove(Vec2 screenPoint, double seconds, int finger = Input::kMouse);
    void pointerUp(Vec2 screenPoint, int finger = Input::kMouse);
    // Where the object at `path` shows on the screen: a UI object's centre, a 3D object's origin seen
    // through the main camera. None, with the reason in `whyNot`, when it shows nowhere.
    std::optional<Vec2> screenPointOf(std::string_view path, std::string* whyNot = nullptr) const;

    // Whether the window shows every frame (the default) or draws only what a screenshot takes: a script
    // that only makes pictures runs many times faster. No effect without a window.
    void setShowingFrames(bool showing) { showingFrames_ = showing; }

    bool windowClosed() const { return windowClosed_; }
    bool ended() const;
    uint64_t frames() const { return frames_; }

    static int64_t framesFor(double seconds);
    // Why the player could not press the button now; empty when they could.
    static std::string whyNotPressable(const Button& button);

private:
    void failure(const std::string& expected, const std::string& found);
    bool playable(const std::string& expected);

    World& world_;
    Presenter* presenter_;
    FailureHandler onFailure_;
    std::function<void()> onFrame_;
    bool windowClosed_ = false;
    bool showingFrames_ = true;
    uint64_t frames_ = 0;
};

// A key by the name a script gives it: back, up, down, left, right, brake, camera.
bool parseKey(std::string_view name, Key& out);
// The name a script gives the key; "none" for Key::Count.
std::string_view keyName(Key key);

}  // namespace rt
