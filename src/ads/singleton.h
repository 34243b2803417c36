// The ad components' singleton rule: the first live instance wins, and a later one destroys its own
// scene object (with everything on it). An instance whose object has gone counts as none.
#pragma once

#include "platform/ref.h"
#include "platform/scene_object.h"
#include "platform/world.h"

namespace game {

template <class T>
bool claimInstance(rt::Ref<T>& instance, T& self) {
    if (instance && instance.get() != &self) {
        self.world().destroy(self.object());
        return false;
    }
    instance = rt::Ref<T>(self);
    return true;
}

}  // namespace game
