// The described classes of the start-up folder; content/catalogue.cpp registers every folder's.
#pragma once

namespace rt {
class ClassRegistry;
}

namespace game {

void registerStartupClasses(rt::ClassRegistry& classes);

}  // namespace game
