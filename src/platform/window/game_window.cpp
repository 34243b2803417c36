#include "platform/window/game_window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>

#include "platform/window/font_atlas.h"
#include "platform/window/frame_scene.h"
#include "platform/window/gl.h"
#include "platform/window/gpu_meshes.h"
#include "platform/window/gpu_textures.h"
#include "platform/window/screenshot.h"
#include "platform/window/sdl_audio.h"
#include "platform/window/sdl_input.h"
#include "platform/window/ui_renderer.h"
#include "platform/window/url_opener.h"
#include "platform/world.h"

namespace rt {

namespace {

constexpr uint32_t kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

struct GameWindow::Parts {
    Parts(World& world)
        : meshes(world.log()),
          textures(world.assetDir(), world.log()),
          fonts(world.assetDir(), world.log()),
          scene(world, meshes, textures),
          ui(world, textures, fonts) {}
    GpuMeshes meshes;
    GpuTextures textures;
    FontAtlas fonts;
    SceneRenderer scene;
    UiRenderer ui;
    FrameScene frame;
    SdlInput input;
    UrlOpener opener;
};

std::unique_ptr<GameWindow> GameWindow::open(World& world, const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        error = std::string("No display to open a window on (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = std::string("The window could not be opened (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(kSubsystems);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    GLint major = 0, minor = 0;
    if (context) {
        glGetIntegerv(GL_MAJOR_VERSION, &major);
        glGetIntegerv(GL_MINOR_VERSION, &minor);
    }
    if (!context || major * 10 + minor < 33) {
        std::string found = context ? std::to_string(major) + "." + std::to_string(minor) : SDL_GetError();
        error = "OpenGL 3.3 core is not available here (" + found + ")";
        if (context) SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(kSubsystems);
        return nullptr;
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    std::unique_ptr<GameWindow> w(new GameWindow(world, window, context));
    if (!w->parts_->scene.init(error) || !w->parts_->ui.init(error)) {
        error = "The renderer could not start: " + error;
        return nullptr;
    }
    if (options.sound) {
        std::string why;
        if (auto sound = SdlAudio::open(world.log(), world.assetDir(), why)) {
            w->sound_ = sound.get();
            world.audio().setBackend(std::move(sound));
        } else {
            world.log().warning("Sound is off: " + why);
        }
    }
    return w;
}

GameWindow::GameWindow(World& world, SDL_Window* window, void* context)
    : world_(world), window_(window), context_(context), parts_(std::make_unique<Parts>(world)) {
    refreshSize();
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0)
        world.device().setDisplaySize(mode.w, mode.h);
    UrlOpener* opener = &parts_->opener;
    world.device().setUrlOpener([opener](const std::string& url) { return opener->open(url); });
}

GameWindow::~GameWindow() {
    world_.device().setUrlOpener(nullptr);
    if (sound_) world_.audio().setBackend(makeSilentAudio());
    parts_.reset();  // GL objects go while their context is current
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    IMG_Quit();
    SDL_QuitSubSystem(kSubsystems);
}

void GameWindow::refreshSize() {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    width_ = std::max(width_, 1);
    height_ = std::max(height_, 1);
    world_.device().setScreenSize(width_, height_);
}

void GameWindow::resize(World&, int width, int height) {
    if (fullscreen_) setFullscreen(false);
    SDL_SetWindowSize(window_, std::max(width, 1), std::max(height, 1));
    refreshSize();
}

void GameWindow::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
    refreshSize();
}

bool GameWindow::pumpEvents(World& world) {
    parts_->opener.reap();
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    float pixelScale = windowW > 0 ? static_cast<float>(width_) / static_cast<float>(windowW) : 1.0f;
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            open = false;
        } else if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) refreshSize();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) parts_->input.releaseAll(world.input());
        } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
            setFullscreen(!fullscreen_);
        } else {
            parts_->input.handle(e, world.input(), pixelScale,
                                 {static_cast<float>(width_), static_cast<float>(height_)});
        }
    }
    return open;
}

void GameWindow::render(World& world) {
    refreshSize();
    stats_.drawCalls = 0;
    stats_.instances = 0;
    auto start = std::chrono::steady_clock::now();
    parts_->frame.gather(world);
    times_.gatherMs = msSince(start);
    start = std::chrono::steady_clock::now();
    parts_->scene.draw(parts_->frame, 0, width_, height_, stats_);
    times_.sceneMs = msSince(start);
    start = std::chrono::steady_clock::now();
    parts_->ui.draw(parts_->frame, width_, height_, stats_);
    times_.uiMs = msSince(start);
    if (++frames_ % 300 == 0) {
        parts_->meshes.collect();
        parts_->textures.collect();
    }
}

void GameWindow::present(World& world) {
    render(world);
    SDL_GL_SwapWindow(window_);
}

std::vector<uint8_t> GameWindow::capture(World& world, int& width, int& height) {
    // The back buffer is undefined after a swap, so the frame is drawn again and read before any swap.
    render(world);
    width = width_;
    height = height_;
    return readFramebuffer(width_, height_);
}

bool GameWindow::screenshot(World& world, const std::string& path, std::string& error) {
    int w = 0, h = 0;
    std::vector<uint8_t> pixels = capture(world, w, h);
    return writePng(path, w, h, pixels, error);
}

}  // namespace rt
