// The described classes of the cross-promotion folder; content/catalogue.cpp registers every folder's.
#pragma once

namespace rt {
class ClassRegistry;
}

namespace game {

void registerCrossPromoClasses(rt::ClassRegistry& classes);

}  // namespace game
