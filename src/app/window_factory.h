// The seam between the front end and the window: the window engineer's file makes the real one.
#pragma once

#include <memory>
#include <string>

#include "platform/presenter.h"

namespace rt {
class World;
}

namespace app {
struct Options;
}

// The game's window for `world`, as the command line asks for it, or none with the reason in `error`.
std::unique_ptr<rt::Presenter> openGameWindow(rt::World& world, const app::Options& options,
                                              std::string& error);
