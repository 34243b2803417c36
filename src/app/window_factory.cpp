#include "app/window_factory.h"

#include "platform/window/game_window.h"
#include "platform/world.h"

std::unique_ptr<rt::Presenter> openGameWindow(rt::World& world, std::string& error) {
    rt::WindowOptions options;
    options.title = "Golden Hour";
    auto window = rt::GameWindow::open(world, options, error);
    // A player's frames stay smooth while a scene builds behind the loading screen: the window paces
    // background loads by time; headless runs keep the default pacing by work, the same on any machine.
    constexpr double kSliceBudgetMs = 3.0;
    if (window) world.scenes().setSliceBudgetMs(kSliceBudgetMs);
    return window;
}
