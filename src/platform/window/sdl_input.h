// SDL events as the game's input: mouse and touch are the pointer, Escape (or the device's back button)
// is the back key, arrows/WASD/space are the driving keys, and a game controller steers with its left
// stick, drives with its triggers and brakes with A.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/math.h"

namespace rt {

class Input;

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

private:
    void openController(int deviceIndex);
    SDL_GameController* controller_ = nullptr;
    SDL_JoystickID controllerId_ = -1;
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
    bool triggerUp_ = false, triggerDown_ = false;
};

}  // namespace rt
