// The seam between the front end and the window: the window engineer's file makes the real one.
#pragma once

#include <memory>
#include <string>

#include "platform/presenter.h"

namespace rt {
class World;
}

// The game's window for `world`, or none with the reason in `error`.
std::unique_ptr<rt::Presenter> openGameWindow(rt::World& world, std::string& error);
