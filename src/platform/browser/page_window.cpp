#include "platform/browser/page_window.h"

#include <SDL.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/browser/page.h"
#include "platform/world.h"

namespace rt::browser {

namespace {

// Changes whenever a file of the folder is written, made or removed: its names, sizes and times.
uint64_t folderStamp(const std::string& folder) {
    namespace fs = std::filesystem;
    uint64_t stamp = 0;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileError;
        if (!it->is_regular_file(fileError)) continue;
        auto time = static_cast<uint64_t>(it->last_write_time(fileError).time_since_epoch().count());
        uint64_t size = it->file_size(fileError);
        uint64_t name = std::hash<std::string>{}(it->path().string());
        stamp = stamp * 1000003u ^ (time + 31 * size + name);
    }
    return stamp;
}

}  // namespace

std::unique_ptr<PageWindow> PageWindow::open(World& world, const WindowOptions& options, std::string& error) {
    // The page waits for the browser's next frame itself, once a frame; SDL's own yield at each swap
    // would be a second suspension of the whole game in every frame.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
    std::unique_ptr<GameWindow> window = GameWindow::open(world, options, error);
    if (!window) return nullptr;
    if (std::optional<Platform> phone = phonePlatform()) world.device().setPlatform(*phone);
    world.log().info("Playing as on " + std::string(platformName(world.device().platform())) +
                     ", as the browser's user agent says");
    return std::unique_ptr<PageWindow>(new PageWindow(std::move(window), world.dataDir()));
}

PageWindow::PageWindow(std::unique_ptr<GameWindow> window, std::string dataDir)
    : window_(std::move(window)), dataDir_(std::move(dataDir)), savedStamp_(folderStamp(dataDir_)) {}

bool PageWindow::pumpEvents(World& world) {
    bool open = window_->pumpEvents(world);
    for (int presses = takeBackPresses(); presses > 0; --presses) {
        world.input().press(Key::Back);
        world.input().release(Key::Back);
    }
    if (std::optional<float> degrees = tilt()) world.input().setTilt(degrees);
    SafeArea inset = safeArea();
    if (!(inset == world.device().safeArea())) world.device().setSafeArea(inset);
    // The browser gives back the same context, emptied: no new one is made (a second context on the
    // canvas is the same one again, and giving up the old one would drop the canvas's input handlers).
    if (takeContextRestored()) window_->rebuildGpu();
    saveWhenChanged();
    pumped_ = std::chrono::steady_clock::now();
    return open;
}

void PageWindow::saveWhenChanged() {
    if (dataDir_.empty()) return;
    uint64_t stamp = folderStamp(dataDir_);
    if (stamp == savedStamp_) return;
    savedStamp_ = stamp;
    saveDataFolder();
}

void PageWindow::present(World& world) {
    using Ms = std::chrono::duration<double, std::milli>;
    auto ticked = std::chrono::steady_clock::now();
    if (!contextLost()) window_->present(world);
    // The game's side: the world's frame, the scene walk and the renderer's preparation; and the whole
    // frame with the browser's drawing of it.
    double gameMs = Ms(ticked - pumped_).count() + window_->times().gatherMs + window_->stats().prepareMs;
    recordFrame(gameMs, Ms(std::chrono::steady_clock::now() - pumped_).count());
    waitForNextFrame();
}

bool PageWindow::screenshot(World& world, const std::string& path, std::string& error) {
    return window_->screenshot(world, path, error);
}

void PageWindow::resize(World& world, int width, int height) {
    window_->resize(world, width, height);
}

}  // namespace rt::browser
