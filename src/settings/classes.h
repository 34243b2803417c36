// The described classes of the settings folder; content/catalogue.cpp registers every folder's.
#pragma once

namespace rt {
class ClassRegistry;
}

namespace game {

void registerSettingsClasses(rt::ClassRegistry& classes);

}  // namespace game
