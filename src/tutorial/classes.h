// The described classes of the tutorial folder; content/catalogue.cpp registers every folder's.
#pragma once

namespace rt {
class ClassRegistry;
}

namespace game {

void registerTutorialClasses(rt::ClassRegistry& classes);

}  // namespace game
