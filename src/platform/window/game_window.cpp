#include "platform/window/game_window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>

#include "platform/window/font_atlas.h"
#include "platform/window/frame_scene.h"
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

constexpr uint32_t kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS | SDL_INIT_SENSOR;
constexpr int kIdleWaitMs = 100;

// Why the app is in the background; it comes back when none holds.
constexpr unsigned kSystem = 1;     // the phone's system sent it there
constexpr unsigned kHidden = 2;     // the window is minimised or hidden
constexpr unsigned kUnfocused = 4;  // another window has the focus (when the options say so)

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::string apiName(GlApi api) {
    return api == GlApi::Es ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
}

void askForContext(GlApi api) {
    bool es = api == GlApi::Es;
    // ES through EGL and the ES library, as on a phone, rather than an ES profile of the desktop driver.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, es ? "1" : "0");
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

// Loads the entry points and checks that the context is the kind asked for; its version text in `found`.
bool checkContext(GlApi api, std::string& found, std::string& error) {
    if (!loadGl(api, error)) return false;
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    found = text ? text : std::to_string(major) + "." + std::to_string(minor);
    if (found.rfind("OpenGL", 0) != 0) found = "OpenGL " + found;
    bool es = found.rfind("OpenGL ES", 0) == 0;
    int needed = api == GlApi::Es ? 30 : 33;
    if (es != (api == GlApi::Es) || major * 10 + minor < needed) {
        error = apiName(api) + " is not available here (" + found + ")";
        return false;
    }
    return true;
}

}  // namespace

// What lives on the GPU, all of it made again from the game's own data when a context is lost.
struct GameWindow::Gpu {
    explicit Gpu(World& world)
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
};

struct GameWindow::Parts {
    FrameScene frame;
    SdlInput input;
    UrlOpener opener;
};

std::unique_ptr<GameWindow> GameWindow::open(World& world, const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        error = std::string("No display to open a window on (") + SDL_GetError() + ")";
        return nullptr;
    }
    // Android's back button arrives as the back key instead of sending the app away.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    askForContext(options.api);
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = std::string("The window could not be opened (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(kSubsystems);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    std::string found;
    if (!context) error = apiName(options.api) + " is not available here (" + SDL_GetError() + ")";
    if (!context || !checkContext(options.api, found, error)) {
        if (context) SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(kSubsystems);
        return nullptr;
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    std::unique_ptr<GameWindow> w(new GameWindow(world, options, window, context));
    w->glVersion_ = found;
    world.log().info("Drawing with " + found);
    if (!w->startGpu(error)) {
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

GameWindow::GameWindow(World& world, const WindowOptions& options, SDL_Window* window, void* context)
    : world_(world),
      options_(options),
      api_(options.api),
      window_(window),
      context_(context),
      parts_(std::make_unique<Parts>()) {
    refreshSize();
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0)
        world.device().setDisplaySize(mode.w, mode.h);
    UrlOpener* opener = &parts_->opener;
    world.device().setUrlOpener([opener](const std::string& url) { return opener->open(url); });
    lowMemoryListener_ = world.application().addLowMemoryListener([this] { dropUnusedGpuData(); });
}

GameWindow::~GameWindow() {
    world_.application().removeLowMemoryListener(lowMemoryListener_);
    world_.device().setUrlOpener(nullptr);
    if (sound_) world_.audio().setBackend(makeSilentAudio());
    gpu_.reset();  // GL objects go while their context is current
    parts_.reset();
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    IMG_Quit();
    SDL_QuitSubSystem(kSubsystems);
}

bool GameWindow::startGpu(std::string& error) {
    if (!loadGl(api_, error)) return false;
    gpu_ = std::make_unique<Gpu>(world_);
    if (gpu_->scene.init(error) && gpu_->ui.init(error)) return true;
    gpu_.reset();
    return false;
}

bool GameWindow::rebuildGpu() {
    // The objects the renderer held died with their context. The one now current has made none yet, so
    // their names are unknown to it, and deleting an unknown name is no error in OpenGL (but for programs,
    // whose complaint is cleared).
    gpu_.reset();
    clearGlErrors();
    std::string error;
    if (!startGpu(error)) {
        world_.log().error("The renderer could not start again: " + error + "; nothing is drawn");
        return false;
    }
    world_.log().info("The OpenGL context was made again; what the GPU held is being rebuilt");
    return true;
}

bool GameWindow::recreateContext(std::string& error) {
    SDL_GLContext fresh = SDL_GL_CreateContext(window_);  // current from here on
    std::string found;
    if (!fresh || !checkContext(api_, found, error)) {
        if (fresh) {
            SDL_GL_DeleteContext(fresh);
        } else {
            error = std::string("no new context: ") + SDL_GetError();
        }
        // The old context carries on as it was.
        SDL_GL_MakeCurrent(window_, context_);
        std::string reloaded;
        loadGl(api_, reloaded);
        return false;
    }
    SDL_GL_DeleteContext(context_);
    context_ = fresh;
    SDL_GL_SetSwapInterval(options_.vsync ? 1 : 0);
    if (rebuildGpu()) return true;
    error = "the renderer could not start again";
    return false;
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

void GameWindow::setBackgroundReason(unsigned reason, bool on) {
    unsigned before = backgroundReasons_;
    backgroundReasons_ = on ? before | reason : before & ~reason;
    if (!before && backgroundReasons_) {
        // A finger or key held as the app went away is not held when it comes back.
        parts_->input.releaseAll(world_.input());
        world_.application().enterBackground();
    }
    if (before && !backgroundReasons_) world_.application().enterForeground();
}

void GameWindow::handleWindowEvent(const SDL_Event& e) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            refreshSize();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            parts_->input.releaseAll(world_.input());
            if (options_.backgroundOnFocusLoss) setBackgroundReason(kUnfocused, true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            setBackgroundReason(kUnfocused, false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            setBackgroundReason(kHidden, true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            setBackgroundReason(kHidden, false);
            break;
        default:
            break;
    }
}

bool GameWindow::pumpEvents(World& world) {
    parts_->opener.reap();
    if (options_.idleInBackground && world.application().inBackground())
        SDL_WaitEventTimeout(nullptr, kIdleWaitMs);
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    float pixelScale = windowW > 0 ? static_cast<float>(width_) / static_cast<float>(windowW) : 1.0f;
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                setBackgroundReason(kSystem, true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                setBackgroundReason(kSystem, false);
                break;
            case SDL_APP_TERMINATING:
                world.prefs().sync();  // iOS may end the app without another word
                break;
            case SDL_APP_LOWMEMORY:
                world.application().lowMemory();
                break;
            case SDL_RENDER_DEVICE_RESET:
                // Android lost the context while the app was away, and SDL has made a new one current.
                context_ = SDL_GL_GetCurrentContext();
                rebuildGpu();
                break;
            case SDL_WINDOWEVENT:
                handleWindowEvent(e);
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                    setFullscreen(!fullscreen_);
                    break;
                }
                [[fallthrough]];
            default:
                parts_->input.handle(e, world.input(), pixelScale,
                                     {static_cast<float>(width_), static_cast<float>(height_)});
        }
    }
    parts_->input.readTilt(world.input(), SDL_GetDisplayOrientation(SDL_GetWindowDisplayIndex(window_)));
    return open;
}

void GameWindow::render(World& world) {
    refreshSize();
    stats_.drawCalls = 0;
    stats_.instances = 0;
    stats_.triangles = 0;
    if (!gpu_) return;
    auto start = std::chrono::steady_clock::now();
    parts_->frame.gather(world);
    times_.gatherMs = msSince(start);
    start = std::chrono::steady_clock::now();
    gpu_->textures.beginFrame();
    gpu_->scene.draw(parts_->frame, 0, width_, height_, stats_);
    times_.sceneMs = msSince(start);
    start = std::chrono::steady_clock::now();
    gpu_->ui.draw(parts_->frame, width_, height_, stats_);
    times_.uiMs = msSince(start);
    if (++frames_ % 300 == 0) {
        gpu_->meshes.collect();
        gpu_->textures.collect();
    }
}

void GameWindow::present(World& world) {
    // A phone's system ends an app that draws in the background.
    if (world.application().inBackground()) return;
    render(world);
    SDL_GL_SwapWindow(window_);
    ++framesShown_;
}

void GameWindow::finish() {
    glFinish();
}

std::vector<uint8_t> GameWindow::capture(World& world, int& width, int& height) {
    // The back buffer is undefined after a swap, so the frame is drawn again and read before any swap.
    render(world);
    width = width_;
    height = height_;
    return readFramebuffer(width_, height_);
}

bool GameWindow::screenshot(World& world, const std::string& path, std::string& error) {
    if (world.application().inBackground()) {
        error = "the game is in the background, where nothing is drawn";
        return false;
    }
    int w = 0, h = 0;
    std::vector<uint8_t> pixels = capture(world, w, h);
    return writePng(path, w, h, pixels, error);
}

void GameWindow::dropUnusedGpuData() {
    if (!gpu_) return;
    gpu_->meshes.collect();
    gpu_->scene.keepStaticTextures();
    gpu_->textures.dropUnused();
}

size_t GameWindow::texturesOnGpu() const {
    return gpu_ ? gpu_->textures.size() : 0;
}

}  // namespace rt
