// The described classes of the ads folder; content/catalogue.cpp registers every folder's.
#pragma once

namespace rt {
class ClassRegistry;
}

namespace game {

void registerAdsClasses(rt::ClassRegistry& classes);

}  // namespace game
