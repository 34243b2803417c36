// The window front end: an SDL2 window with an OpenGL 3.3 core or OpenGL ES 3.0 context. It feeds the
// world's input from SDL events, tells the world when the app goes to the background and comes back,
// draws the scene and the UI, plays sound through SDL2_mixer while it is open, opens addresses with
// the desktop's handler and writes screenshots. It must close before its world ends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/presenter.h"
#include "platform/window/gl.h"
#include "platform/window/scene_renderer.h"

struct SDL_Window;
union SDL_Event;

namespace rt {

class World;
class SdlAudio;

struct WindowOptions {
    std::string title;
    int width = 1280, height = 720;
    bool vsync = true;
    bool sound = true;
    GlApi api = GlApi::Desktop;  // Es: the OpenGL ES 3.0 context a phone gives
    // The focus moving to another window counts as going to the background. Off in scripted runs: a
    // virtual X server without a window manager moves the focus with the pointer.
    bool backgroundOnFocusLoss = false;
    // In the background, wait for the next event (up to a tenth of a second) instead of running flat out.
    bool idleInBackground = false;
};

// What the last drawn frame cost on the CPU, and what it sent to the GPU.
struct FrameTimes {
    double gatherMs = 0;  // walking the scene
    double sceneMs = 0;   // 3D submission
    double uiMs = 0;      // UI submission
};

class GameWindow final : public Presenter {
public:
    // None, with a message for the player, when there is no display or no OpenGL of the kind asked for.
    static std::unique_ptr<GameWindow> open(World& world, const WindowOptions& options, std::string& error);
    ~GameWindow() override;
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    bool pumpEvents(World& world) override;
    // Nothing is drawn or shown while the app is in the background.
    void present(World& world) override;
    bool screenshot(World& world, const std::string& path, std::string& error) override;
    void resize(World& world, int width, int height) override;

    // Draws the current frame into the back buffer without showing it.
    void render(World& world);
    // Draws the current frame and reads it back: RGBA, top row first.
    std::vector<uint8_t> capture(World& world, int& width, int& height);
    // Waits until the GPU has drawn everything sent to it.
    void finish();
    void setFullscreen(bool fullscreen);
    bool fullscreen() const { return fullscreen_; }
    int drawableWidth() const { return width_; }
    int drawableHeight() const { return height_; }
    GlApi api() const { return api_; }
    // The driver's own words for its OpenGL, such as "OpenGL ES 3.2 Mesa 22.3.6".
    const std::string& glVersion() const { return glVersion_; }
    const RenderStats& stats() const { return stats_; }
    const FrameTimes& times() const { return times_; }
    // Frames drawn and shown on the screen since the window opened.
    uint64_t framesShown() const { return framesShown_; }
    // The sound card, when one opened; owned by the world's audio while the window is open.
    SdlAudio* sound() const { return sound_; }

    // What a phone does to an app in the background: the context goes, with every object in it, and a
    // new one takes its place. Everything on the GPU is made again from what the game holds, so the next
    // frame is the same picture. False, with the reason, when no new context could be made (the old one
    // then stays).
    bool recreateContext(std::string& error);
    // What a browser does to a WebGL context it took away and gave back: the same context, with nothing
    // in it. Everything on the GPU is made again from what the game holds; false when the renderer
    // could not start again (logged).
    bool rebuildGpu();
    // Drops the textures the last frame did not draw, and meshes nothing holds: the world's low-memory
    // warning calls it.
    void dropUnusedGpuData();
    // Images on the GPU now, sprites and textures (font pages aside).
    size_t texturesOnGpu() const;

private:
    struct Parts;
    struct Gpu;
    GameWindow(World& world, const WindowOptions& options, SDL_Window* window, void* context);
    bool startGpu(std::string& error);
    void refreshSize();
    void handleWindowEvent(const SDL_Event& e);
    void setBackgroundReason(unsigned reason, bool on);

    World& world_;
    WindowOptions options_;
    GlApi api_;
    SDL_Window* window_;
    void* context_;
    std::string glVersion_;
    std::unique_ptr<Parts> parts_;
    std::unique_ptr<Gpu> gpu_;
    SdlAudio* sound_ = nullptr;
    int width_ = 0, height_ = 0;
    bool fullscreen_ = false;
    unsigned backgroundReasons_ = 0;
    int lowMemoryListener_ = 0;
    RenderStats stats_;
    FrameTimes times_;
    uint64_t frames_ = 0;
    uint64_t framesShown_ = 0;
};

}  // namespace rt
