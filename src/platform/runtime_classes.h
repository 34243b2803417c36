// The runtime's own described classes, registered in every world as it is made, so a scenario script
// can name them.
#pragma once

namespace rt {

class ClassRegistry;

void registerRuntimeClasses(ClassRegistry& classes);

}  // namespace rt
