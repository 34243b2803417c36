// The driving kit's described classes. A world does not register them by itself, since the runtime
// core knows nothing of driving: a game that drives registers them beside its own.
#pragma once

namespace rt {

class ClassRegistry;

void registerDriveClasses(ClassRegistry& classes);

}  // namespace rt
