// The described classes of the progress folder; content/catalogue.cpp registers every folder's.
#pragma once

namespace rt {
class ClassRegistry;
}

namespace game {

void registerProgressClasses(rt::ClassRegistry& classes);

}  // namespace game
