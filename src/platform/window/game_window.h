// The window front end: an SDL2 window with an OpenGL 3.3 core context. It feeds the world's input
// from SDL events, draws the scene and the UI, plays sound through SDL2_mixer while it is open, opens
// addresses with the desktop's handler and writes screenshots. It must close before its world ends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/presenter.h"
#include "platform/window/scene_renderer.h"

struct SDL_Window;

namespace rt {

class World;
class SdlAudio;

struct WindowOptions {
    std::string title;
    int width = 1280, height = 720;
    bool vsync = true;
    bool sound = true;
};

// What the last drawn frame cost on the CPU, and what it sent to the GPU.
struct FrameTimes {
    double gatherMs = 0;  // walking the scene
    double sceneMs = 0;   // 3D submission
    double uiMs = 0;      // UI submission
};

class GameWindow final : public Presenter {
public:
    // None, with a message for the player, when there is no display or no OpenGL 3.3.
    static std::unique_ptr<GameWindow> open(World& world, const WindowOptions& options, std::string& error);
    ~GameWindow() override;
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    bool pumpEvents(World& world) override;
    void present(World& world) override;
    bool screenshot(World& world, const std::string& path, std::string& error) override;
    void resize(World& world, int width, int height) override;

    // Draws the current frame into the back buffer without showing it.
    void render(World& world);
    // Draws the current frame and reads it back: RGBA, top row first.
    std::vector<uint8_t> capture(World& world, int& width, int& height);
    void setFullscreen(bool fullscreen);
    bool fullscreen() const { return fullscreen_; }
    int drawableWidth() const { return width_; }
    int drawableHeight() const { return height_; }
    const RenderStats& stats() const { return stats_; }
    const FrameTimes& times() const { return times_; }
    // The sound card, when one opened; owned by the world's audio while the window is open.
    SdlAudio* sound() const { return sound_; }

private:
    struct Parts;
    GameWindow(World& world, SDL_Window* window, void* context);
    void refreshSize();

    World& world_;
    SDL_Window* window_;
    void* context_;
    std::unique_ptr<Parts> parts_;
    SdlAudio* sound_ = nullptr;
    int width_ = 0, height_ = 0;
    bool fullscreen_ = false;
    RenderStats stats_;
    FrameTimes times_;
    uint64_t frames_ = 0;
};

}  // namespace rt
