// SDL events as the game's input: the mouse and every finger on a touch screen are fingers with ids (the
// mouse is Input::kMouse; touches get the smallest ids free), Escape (or the device's back button)
// is the back key, arrows/WASD/space are the driving keys, a game controller steers with its left
// stick, drives with its triggers and brakes with A, and a phone's accelerometer gives its tilt.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>

#include "platform/math.h"

namespace rt {

class Input;

// How far a device is turned like a steering wheel, in degrees (clockwise positive, up to ±180), from
// its accelerometer's reading (m/s², SDL's axes: x right and y up in the device's natural portrait
// orientation, z out of the screen) and the screen's orientation. A device lying flat reads 0.
float tiltDegrees(const float acceleration[3], SDL_DisplayOrientation orientation);

class SdlInput {
public:
    SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;
    ~SdlInput();

    // `pixelScale` turns window coordinates into drawable pixels (above 1 on high-density screens);
    // `screen` is the drawable size, for touches, which SDL reports from 0 to 1.
    void handle(const SDL_Event& event, Input& input, float pixelScale, Vec2 screen);
    // Keys held when the window loses focus would otherwise stay down.
    void releaseAll(Input& input);
    // The device's tilt from its accelerometer, once a frame; nothing on a device without one.
    void readTilt(Input& input, SDL_DisplayOrientation orientation);

private:
    void openController(int deviceIndex);
    SDL_Sensor* accelerometer_ = nullptr;
    SDL_GameController* controller_ = nullptr;
    SDL_JoystickID controllerId_ = -1;
    struct SdlFinger {
        SDL_TouchID touch;
        SDL_FingerID finger;
    };
    // Our id of an SDL finger (given one when `add` and it has none), or -1.
    int fingerId(SDL_TouchID touch, SDL_FingerID finger, bool add);
    std::map<int, SdlFinger> fingers_;
    bool triggerUp_ = false, triggerDown_ = false;
};

}  // namespace rt
