#include "app/window_factory.h"

#include "app/options.h"
#include "platform/window/game_window.h"

std::unique_ptr<rt::Presenter> openGameWindow(rt::World& world, const app::Options& options,
                                              std::string& error) {
    rt::WindowOptions window;
    window.title = "Golden Hour";
    window.api = options.gles ? rt::GlApi::Es : rt::GlApi::Desktop;
    // A player's run behaves as a phone app does when the player turns away from it; a script's run
    // goes to the background only when the script says so.
    bool scripted = !options.script.empty();
    window.backgroundOnFocusLoss = !scripted;
    window.idleInBackground = !scripted;
    return rt::GameWindow::open(world, window, error);
}
