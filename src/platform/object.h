// Everything a scene holds (scene objects and components) is an Object with a handle: a slot index and
// a generation. A destroyed object's slot gets a new generation, so an old handle reads as none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rt {

class ClassInfo;
class World;

struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;
    friend bool operator==(Handle, Handle) = default;
};

class Object;

class HandleTable {
public:
    Handle add(Object* object);
    void remove(Handle handle);
    Object* get(Handle handle) const {
        if (handle.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }
    size_t liveCount() const { return slots_.size() - free_.size(); }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    World& world() const { return *world_; }
    Handle handle() const { return handle_; }
    // True once destruction is asked for; the memory goes at the frame's flush point.
    bool destroyed() const { return destroyed_; }
    virtual const ClassInfo& classInfo() const = 0;

private:
    friend class World;
    friend class SceneObject;
    World* world_ = nullptr;
    Handle handle_;
    bool destroyed_ = false;
};

}  // namespace rt
