// ScreenRatioUtils: sizes and positions on the display measured against a design screen of 960 x 640
// pixels. The display comes in as an argument: the game keeps no global device.
#pragma once

namespace rt {
class Device;
}

namespace game {

class ScreenRatioUtils {
public:
    static constexpr float DESIGN_SCREEN_WIDTH_PIXELS = 960;
    static constexpr float DESIGN_SCREEN_HEIGHT_PIXELS = 640;

    // The display's current resolution over the design screen's.
    static float getRatioOfX(const rt::Device& display);
    static float getRatioOfY(const rt::Device& display);
    // A design-screen length as a part of the design screen.
    static float getScaledWidth(float value);
    static float getScaledHeight(float value);
    // A position in display pixels as a part of the display.
    static float getScaledPositionX(const rt::Device& display, float value);
    static float getScaledPositionY(const rt::Device& display, float value);
};

}  // namespace game
