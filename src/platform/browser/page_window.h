// The game's window in a browser page: the SDL window on the page's canvas (WebGL 2, touch, mouse and
// keys through SDL), and around it what only the page knows: frames paced by the browser's animation
// frames, the browser's back as the back key, the device's tilt, the CSS safe area, a WebGL context the
// browser takes away and gives back, and the data folder copied into the browser's storage whenever
// something in it changed. Each frame's times go to the page too, for the browser's benchmark.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/presenter.h"
#include "platform/window/game_window.h"

namespace rt::browser {

class PageWindow final : public Presenter {
public:
    static std::unique_ptr<PageWindow> open(World& world, const WindowOptions& options, std::string& error);

    bool pumpEvents(World& world) override;
    // Draws (unless the context is gone), then waits for the browser's next animation frame.
    void present(World& world) override;
    bool screenshot(World& world, const std::string& path, std::string& error) override;
    void resize(World& world, int width, int height) override;

private:
    PageWindow(std::unique_ptr<GameWindow> window, std::string dataDir);
    void saveWhenChanged();

    std::unique_ptr<GameWindow> window_;
    std::string dataDir_;
    uint64_t savedStamp_ = 0;
    std::chrono::steady_clock::time_point pumped_;
};

}  // namespace rt::browser
