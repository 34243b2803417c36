/*
 * Turns lengths and positions into fractions by float division, either by the fixed design screen
 * or by the display's current size. The functions keep no state and clamp nothing, so a result can
 * lie above 1 or below 0.
 */
#include "settings/screen_ratio_utils.h"

#include "platform/device.h"

namespace game {

namespace {
float width(const rt::Device& display) {
    return static_cast<float>(display.displayWidth());
}
float height(const rt::Device& display) {
    return static_cast<float>(display.displayHeight());
}
}  // namespace

// A display 1920 pixels wide gives 1920 / 960 = 2.
float ScreenRatioUtils::getRatioOfX(const rt::Device& display) {
    return width(display) / DESIGN_SCREEN_WIDTH_PIXELS;
}

float ScreenRatioUtils::getRatioOfY(const rt::Device& display) {
    return height(display) / DESIGN_SCREEN_HEIGHT_PIXELS;
}

float ScreenRatioUtils::getScaledWidth(float value) {
    return value / DESIGN_SCREEN_WIDTH_PIXELS;
}

float ScreenRatioUtils::getScaledHeight(float value) {
    return value / DESIGN_SCREEN_HEIGHT_PIXELS;
}

// Needs a display width other than 0; at 1920 pixels, position 480 gives 0.25.
float ScreenRatioUtils::getScaledPositionX(const rt::Device& display, float value) {
    return value / width(display);
}

float ScreenRatioUtils::getScaledPositionY(const rt::Device& display, float value) {
    return value / height(display);
}

}  // namespace game
