#include "app/window_factory.h"

#include "platform/window/game_window.h"

std::unique_ptr<rt::Presenter> openGameWindow(rt::World& world, std::string& error) {
    rt::WindowOptions options;
    options.title = "Golden Hour";
    return rt::GameWindow::open(world, options, error);
}
