// Where rays find the static colliders: a grid over the ground plane whose cells list the static objects
// above them. A ray walks the cells it crosses, nearest first, and stops at the first cell that starts
// beyond its closest hit, so a wheel's ray tests the few colliders around the wheel instead of
// descending the broadphase's tree of a whole city from the top. Objects too wide for the cells (the
// ground, the river) are tested by every ray. Cells are chosen by each object's broadphase bounds with
// a little room, so a ray meets in its cells every static object whose bounds it crosses.
#pragma once

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

namespace rt::bullet {

class RayGrid {
public:
    // Slots are reused; a removed object's slot is free at once.
    int add(btCollisionObject* object);
    void remove(int slot);
    // Its bounds changed (it was moved).
    void moved(int slot);

    // What a walk reports to: the closest hit so far, as a share of the segment, and each object met.
    class Visitor {
    public:
        virtual ~Visitor() = default;
        virtual btScalar closest() const = 0;
        virtual void visit(btCollisionObject& object) = 0;
    };
    // Offers each object whose cells the segment from `from` to `to` crosses before the visitor's
    // closest hit to the visitor, once a walk: the wide objects, then the cells in the order the
    // segment crosses them.
    void walk(const btVector3& from, const btVector3& to, Visitor& visitor);

private:
    struct Rect {
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    };
    enum class Where { Nowhere, Cells, Wide, Waiting };
    struct Entry {
        btCollisionObject* object = nullptr;
        Where where = Where::Nowhere;
        Rect cells;
        uint32_t seen = 0;
    };
    Rect cellsOf(const btCollisionObject& object) const;
    bool fits(const Rect& r) const;
    void place(int slot);
    void unplace(int slot);
    // Grows the grid over the objects waiting beyond its edges (a city arrives in slices, so this
    // waits for the next ray) and puts them in their cells; those it cannot take become wide.
    void settle();
    std::vector<int>& cell(int x, int z) { return cells_[static_cast<size_t>(z - z0_) * width_ + (x - x0_)]; }

    std::vector<Entry> entries_;
    std::vector<int> free_;
    std::vector<int> wide_;
    std::vector<int> waiting_;
    std::vector<std::vector<int>> cells_;
    int x0_ = 0, z0_ = 0, width_ = 0, depth_ = 0;  // the grid's first cell and its size in cells
    uint32_t walk_ = 0;
};

}  // namespace rt::bullet
