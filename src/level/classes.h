// The described classes of the level folder; content/catalogue.cpp registers every folder's.
#pragma once

namespace rt {
class ClassRegistry;
}

namespace game {

void registerLevelClasses(rt::ClassRegistry& classes);

}  // namespace game
