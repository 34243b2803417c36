/*
 * Gives out slots for objects and takes them back, reusing the most recently freed slot first.
 */
#include "platform/object.h"

namespace rt {

Handle HandleTable::add(Object* object) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].object = object;
    return {index, slots_[index].generation};
}

void HandleTable::remove(Handle handle) {
    // A stale or repeated handle stops here, so no slot enters free_ twice.
    if (get(handle) == nullptr) return;
    Slot& slot = slots_[handle.index];
    slot.object = nullptr;
    ++slot.generation;
    free_.push_back(handle.index);
}

}  // namespace rt
