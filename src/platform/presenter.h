// What a front end does around World::tick(): the window pumps events, draws and swaps; headless
// runs have no presenter at all.
#pragma once

#include <string>

namespace rt {

class World;

class Presenter {
public:
    virtual ~Presenter() = default;
    // Reads window events into the world's input. False once the player has closed the window.
    virtual bool pumpEvents(World& world) = 0;
    // Draws the current frame and shows it.
    virtual void present(World& world) = 0;
    // Writes the frame that was last drawn as a PNG; false with a reason when it cannot.
    virtual bool screenshot(World& world, const std::string& path, std::string& error) = 0;
    // Asks for a drawing surface of that many pixels; the device's screen size then says what it got.
    virtual void resize(World&, int /*width*/, int /*height*/) {}
};

}  // namespace rt
