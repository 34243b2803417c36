#include "app/window_factory.h"

#include "app/options.h"
#include "platform/world.h"
#ifdef __EMSCRIPTEN__
#include "platform/browser/page_window.h"
#else
#include "platform/window/game_window.h"
#endif

std::unique_ptr<rt::Presenter> openGameWindow(rt::World& world, const app::Options& options,
                                              std::string& error) {
    rt::WindowOptions window;
    window.title = "Golden Hour";
    window.api = options.gles ? rt::GlApi::Es : rt::GlApi::Desktop;
    window.width = options.width;
    window.height = options.height;
    // A player's run behaves as a phone app does when the player turns away from it; a script's run
    // goes to the background only when the script says so.
    bool scripted = !options.script.empty();
    window.backgroundOnFocusLoss = !scripted;
    window.idleInBackground = !scripted;
#ifdef __EMSCRIPTEN__
    // A page is WebGL 2 (OpenGL ES 3.0); it goes to the background when it is hidden, not when the
    // address bar takes the focus, and it idles there by the browser's own pacing.
    window.api = rt::GlApi::Es;
    window.backgroundOnFocusLoss = false;
    window.idleInBackground = false;
    auto opened = rt::browser::PageWindow::open(world, window, error);
#else
    auto opened = rt::GameWindow::open(world, window, error);
#endif
    // A player's frames stay smooth while a scene builds behind the loading screen: the window paces
    // background loads by time; headless runs keep the default pacing by work, the same on any machine,
    // and so does a play being recorded, which must build in the same frames when it is replayed.
    constexpr double kSliceBudgetMs = 3.0;
    if (opened && options.record.empty()) world.scenes().setSliceBudgetMs(kSliceBudgetMs);
    return opened;
}
