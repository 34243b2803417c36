// The described classes of the menus folder; content/catalogue.cpp registers every folder's.
#pragma once

namespace rt {
class ClassRegistry;
}

namespace game {

void registerMenuClasses(rt::ClassRegistry& classes);

}  // namespace game
