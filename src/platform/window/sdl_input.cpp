/*
 * Turns SDL events into calls on Input, which holds the resulting state; this class keeps only
 * what SDL's events need to be understood. handle sends keys, buttons and triggers through setKey,
 * and maps SDL's finger pairs to small ids through fingerId. One controller and one accelerometer
 * are open at a time. The accelerometer is polled by readTilt instead of arriving as events, and
 * tiltDegrees turns its reading into an angle.
 */
#include "platform/window/sdl_input.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/input.h"

namespace rt {

namespace {

constexpr float kStickDeadZone = 0.15f;
// Triggers report 0 to 32767, so this is about a quarter of the way down.
constexpr Sint16 kTriggerPressed = 8000;

std::optional<Key> keyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_UP:
        case SDLK_w:
            return Key::Up;
        case SDLK_DOWN:
        case SDLK_s:
            return Key::Down;
        case SDLK_LEFT:
        case SDLK_a:
            return Key::Left;
        case SDLK_RIGHT:
        case SDLK_d:
            return Key::Right;
        case SDLK_SPACE:
            return Key::Brake;
        case SDLK_c:
            return Key::Camera;
        default:
            return std::nullopt;
    }
}

std::optional<Key> buttonOf(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
            return Key::Back;
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Brake;
        case SDL_CONTROLLER_BUTTON_Y:
            return Key::Camera;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::Right;
        default:
            return std::nullopt;
    }
}

// Several physical keys share one Key, such as W and the up arrow. A second one going down while
// the first is held does not count as a new press.
void setKey(Input& input, Key k, bool down) {
    if (down && !input.keyHeld(k))
        input.press(k);
    else if (!down)
        input.release(k);
}

}  // namespace

float tiltDegrees(const float a[3], SDL_DisplayOrientation orientation) {
    // The reading points away from the ground. Its part in the screen's plane, turned into the screen's
    // own axes, leans against the screen's up by the angle the device is turned.
    float x = a[0], y = a[1];
    switch (orientation) {
        case SDL_ORIENTATION_PORTRAIT:
            break;
        case SDL_ORIENTATION_PORTRAIT_FLIPPED:
            x = -a[0], y = -a[1];
            break;
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
            x = a[1], y = -a[0];
            break;
        default:  // landscape, the game's own shape, and desktops that do not say
            // Held upright in landscape, gravity reads about (9.8, 0), which becomes x = 0, y =
            // 9.8 and an angle of 0. A reading of (8.5, 4.9) becomes x = -4.9, y = 8.5, and
            // atan2(4.9, 8.5) gives 30 degrees clockwise.
            x = -a[1], y = a[0];
            break;
    }
    constexpr float kFlat = 1.5f;  // m/s² in the screen's plane: below it the device lies flat
    // Near flat, the small part left in the plane is mostly noise and its angle would jump about:
    // (0.5, 1.0) has length 1.12 and reads 0.
    if (std::hypot(x, y) < kFlat) return 0;
    return std::atan2(-x, y) * 57.29578f;
}

SdlInput::SdlInput() {
    // Takes the first controller that opens; one that fails leaves controller_ null and the loop
    // tries the next. SDL's joystick and sensor subsystems must be running by now.
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
        if (SDL_IsGameController(i)) openController(i);
    for (int i = 0; i < SDL_NumSensors() && !accelerometer_; ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) accelerometer_ = SDL_SensorOpen(i);
}

SdlInput::~SdlInput() {
    if (controller_) SDL_GameControllerClose(controller_);
    if (accelerometer_) SDL_SensorClose(accelerometer_);
}

void SdlInput::readTilt(Input& input, SDL_DisplayOrientation orientation) {
    if (!accelerometer_) return;
    float reading[3] = {};
    // When the read fails, the tilt of the last good reading stays in force.
    if (SDL_SensorGetData(accelerometer_, reading, 3) == 0) input.setTilt(tiltDegrees(reading, orientation));
}

void SdlInput::openController(int index) {
    controller_ = SDL_GameControllerOpen(index);
    // The device index is good only for opening. Removal events name the controller by its
    // instance id, so that is what is remembered.
    controllerId_ = controller_ ? SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) : -1;
}

void SdlInput::releaseAll(Input& input) {
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) input.release(static_cast<Key>(k));
    input.liftAll();
    // A finger still on the screen is forgotten here. Its later moves and its lifting find no id
    // and are ignored until it touches down again.
    fingers_.clear();
    input.setSteerAxis(0);
}

int SdlInput::fingerId(SDL_TouchID touch, SDL_FingerID finger, bool add) {
    for (const auto& [id, f] : fingers_)
        if (f.touch == touch && f.finger == finger) return id;
    if (!add) return -1;
    // The smallest id free: ids stay small, and the mouse keeps Input::kMouse.
    int id = Input::kMouse + 1;
    while (fingers_.contains(id)) ++id;
    // With kMouse + 1 and kMouse + 2 in use, lifting the first makes kMouse + 1 the id of the next
    // finger to land.
    fingers_[id] = {touch, finger};
    return id;
}

void SdlInput::handle(const SDL_Event& e, Input& input, float pixelScale, Vec2 screen) {
    auto mouse = [&](int x, int y) {
        return Vec2{static_cast<float>(x) * pixelScale, static_cast<float>(y) * pixelScale};
    };
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key repeats its down event; only the first one counts.
            if (e.key.repeat) break;
            if (auto k = keyOf(e.key.keysym.sym)) setKey(input, *k, e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) input.movePointer(mouse(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as fingers below; SDL's copies of them as mouse clicks would count twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                input.pressPointer(mouse(e.button.x, e.button.y));
            else
                input.releasePointer(mouse(e.button.x, e.button.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Fingers come as fractions of the screen: 0.5 across a width of 1920 is pixel 960.
            // pixelScale plays no part here.
            Vec2 p{e.tfinger.x * screen.x, e.tfinger.y * screen.y};
            int id = fingerId(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            // Only a finger going down may get a new id, so moves and lifts of an unknown finger
            // stop here.
            if (id < 0) break;
            if (e.type == SDL_FINGERDOWN) {
                input.touchDown(id, p);
            } else if (e.type == SDL_FINGERUP) {
                input.touchUp(id, p);
                // The id is freed only after touchUp has used it.
                fingers_.erase(id);
            } else {
                input.touchMove(id, p);
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is a device index, while for a removed one it is an
            // instance id. SDL also announces controllers present at the start, so one already
            // open is kept.
            if (!controller_) openController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (controller_ && e.cdevice.which == controllerId_) {
                SDL_GameControllerClose(controller_);
                controller_ = nullptr;
                controllerId_ = -1;
                // An unplugged controller sends no releases for what it held. Input does not tell
                // which device holds a key, so everything is let go, keyboard and fingers
                // included.
                releaseAll(input);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto k = buttonOf(e.cbutton.button)) setKey(input, *k, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                float v = static_cast<float>(e.caxis.value) / 32767.0f;
                // The clamp is for the far left, where -32768 / 32767 falls just below -1. Past
                // the dead zone the value is passed as it is, so steering starts at 0.15 and not
                // at 0.
                input.setSteerAxis(std::abs(v) < kStickDeadZone ? 0.0f : std::clamp(v, -1.0f, 1.0f));
            } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
                bool down = e.caxis.value > kTriggerPressed;
                // Only crossing the threshold changes the key. Otherwise each small movement of a
                // resting trigger would release an up key held on the keyboard.
                if (down != triggerUp_) setKey(input, Key::Up, down);
                triggerUp_ = down;
            } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) {
                bool down = e.caxis.value > kTriggerPressed;
                if (down != triggerDown_) setKey(input, Key::Down, down);
                triggerDown_ = down;
            }
            break;
        default:
            break;
    }
}

}  // namespace rt
