/*
 * Registers the quality dialog's class in the registry under the folder name "progress".
 */
#include "progress/classes.h"

#include "platform/describe.h"
#include "progress/quality.h"

namespace game {

void registerProgressClasses(rt::ClassRegistry& classes) {
    classes.folder("progress").add<Quality>();
}

}  // namespace game
