/*
 * Narrows a ray down to the objects near it by listing them in square cells over x and z, ignoring
 * height. The slot that add() returns is the handle for moved() and remove(). Placing a slot puts
 * it in its cells, in the wide list that every ray tests, or in the waiting list when it lies
 * outside the present grid. The next walk() first settles the waiting ones by growing the grid,
 * then visits the wide objects, then the cells along the segment.
 */
#include "platform/physics/bullet_ray_grid.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>
#include <cmath>

namespace rt::bullet {

namespace {

constexpr btScalar kCell = 8;         // metres a side
constexpr btScalar kRoom = 0.05f;     // added round each object's bounds, against rounding at the edges
constexpr long kWideCells = 1024;     // an object over more cells than this is tested by every ray
constexpr long kMostCells = 1 << 16;  // the grid grows no larger; what lies outside is tested by every ray
constexpr int kGrowBy = 8;            // cells the grid's edges are rounded out to
// In cells; a float holds this value exactly and it fits an int, so the clamped index converts
// without overflow.
constexpr btScalar kFarthest = 1 << 24;

int cellIndex(btScalar at) {
    btScalar c = std::floor(at / kCell);
    return static_cast<int>(std::isfinite(c) ? std::clamp(c, -kFarthest, kFarthest) : kFarthest);
}

// Both corners are inclusive, hence the + 1: cells 2 to 4 are three wide.
long area(int x0, int z0, int x1, int z1) {
    return (static_cast<long>(x1) - x0 + 1) * (static_cast<long>(z1) - z0 + 1);
}

// Division truncates towards zero, so negatives are rounded separately: 7 gives 0, -1 gives -8 and
// -8 stays -8.
int roundDown(int v) {
    return v >= 0 ? v / kGrowBy * kGrowBy : -((-v + kGrowBy - 1) / kGrowBy) * kGrowBy;
}

}  // namespace

RayGrid::Rect RayGrid::cellsOf(const btCollisionObject& object) const {
    // The broadphase's bounds of the object, which a ray's walk tests it against.
    const auto* proxy = static_cast<const btDbvtProxy*>(object.getBroadphaseHandle());
    // The object must already be in the broadphase, since its bounds are read from the proxy's
    // leaf.
    const btDbvtVolume& v = proxy->leaf->volume;
    return {cellIndex(v.Mins().x() - kRoom), cellIndex(v.Mins().z() - kRoom), cellIndex(v.Maxs().x() + kRoom),
            cellIndex(v.Maxs().z() + kRoom)};
}

bool RayGrid::fits(const Rect& r) const {
    return !cells_.empty() && r.x0 >= x0_ && r.z0 >= z0_ && r.x1 < x0_ + width_ && r.z1 < z0_ + depth_;
}

int RayGrid::add(btCollisionObject* object) {
    int slot;
    if (free_.empty()) {
        slot = static_cast<int>(entries_.size());
        entries_.emplace_back();
    } else {
        slot = free_.back();
        free_.pop_back();
    }
    entries_[slot] = {object, Where::Nowhere, {}, 0};
    place(slot);
    return slot;
}

void RayGrid::remove(int slot) {
    unplace(slot);
    entries_[slot] = {};
    free_.push_back(slot);
}

void RayGrid::moved(int slot) {
    unplace(slot);
    place(slot);
}

void RayGrid::place(int slot) {
    Entry& e = entries_[slot];
    e.cells = cellsOf(*e.object);
    const Rect& r = e.cells;
    // Exactly 1024 cells, such as 32 by 32, still go into the grid.
    if (area(r.x0, r.z0, r.x1, r.z1) > kWideCells) {
        e.where = Where::Wide;
        wide_.push_back(slot);
    } else if (!fits(r)) {
        // Growing the grid relists every object, so it is put off until the next walk, and many
        // additions share one rebuild.
        e.where = Where::Waiting;
        waiting_.push_back(slot);
    } else {
        e.where = Where::Cells;
        for (int z = r.z0; z <= r.z1; ++z)
            for (int x = r.x0; x <= r.x1; ++x) cell(x, z).push_back(slot);
    }
}

void RayGrid::unplace(int slot) {
    Entry& e = entries_[slot];
    // These are the cells recorded when the slot was placed, not the object's present bounds, so
    // moved() can still find the old lists; place() overwrites them afterwards.
    const Rect& r = e.cells;
    if (e.where == Where::Wide) std::erase(wide_, slot);
    if (e.where == Where::Waiting) std::erase(waiting_, slot);
    if (e.where == Where::Cells)
        for (int z = r.z0; z <= r.z1; ++z)
            for (int x = r.x0; x <= r.x1; ++x) std::erase(cell(x, z), slot);
    e.where = Where::Nowhere;
}

// Needs at least one waiting slot, as the median below is read without a check.
void RayGrid::settle() {
    // Nearest the middle of the waiting ones first, so that a stray object far out becomes wide rather
    // than the city around it.
    auto middle = [&](int slot, int axis) {
        const Rect& r = entries_[slot].cells;
        // Twice the middle, which avoids halving; only comparisons use it.
        return axis == 0 ? static_cast<long>(r.x0) + r.x1 : static_cast<long>(r.z0) + r.z1;
    };
    long mid[2];
    for (int axis = 0; axis < 2; ++axis) {
        std::vector<long> at;
        for (int slot : waiting_) at.push_back(middle(slot, axis));
        std::nth_element(at.begin(), at.begin() + at.size() / 2, at.end());
        mid[axis] = at[at.size() / 2];
    }
    auto away = [&](int slot) {
        double dx = static_cast<double>(middle(slot, 0) - mid[0]),
               dz = static_cast<double>(middle(slot, 1) - mid[1]);
        return dx * dx + dz * dz;
    };
    std::stable_sort(waiting_.begin(), waiting_.end(), [&](int a, int b) { return away(a) < away(b); });
    // Starting from the present grid means it never shrinks, and objects already listed stay
    // inside it.
    Rect g{x0_, z0_, x0_ + width_ - 1, z0_ + depth_ - 1};
    bool any = !cells_.empty();
    for (int slot : waiting_) {
        const Rect& r = entries_[slot].cells;
        Rect u =
            any ? Rect{std::min(g.x0, r.x0), std::min(g.z0, r.z0), std::max(g.x1, r.x1), std::max(g.z1, r.z1)}
                : r;
        Rect rounded{roundDown(u.x0), roundDown(u.z0), roundDown(u.x1) + kGrowBy - 1,
                     roundDown(u.z1) + kGrowBy - 1};
        if (area(rounded.x0, rounded.z0, rounded.x1, rounded.z1) > kMostCells) {
            entries_[slot].where = Where::Wide;
            wide_.push_back(slot);
            continue;
        }
        // The unrounded bounds are kept; rounding them again below gives the very rectangle just
        // tested against the limit.
        g = u, any = true;
        entries_[slot].where = Where::Cells;
    }
    waiting_.clear();
    // Cells -3 to 9 become -8 to 15, a width of 24.
    x0_ = roundDown(g.x0), z0_ = roundDown(g.z0);
    width_ = roundDown(g.x1) + kGrowBy - x0_, depth_ = roundDown(g.z1) + kGrowBy - z0_;
    // A cell's position depends on the grid's origin and size, so all lists are emptied and
    // refilled, including those of slots settled earlier.
    cells_.assign(static_cast<size_t>(width_) * depth_, {});
    for (int slot = 0; slot < static_cast<int>(entries_.size()); ++slot) {
        const Rect& r = entries_[slot].cells;
        if (entries_[slot].where != Where::Cells) continue;
        for (int z = r.z0; z <= r.z1; ++z)
            for (int x = r.x0; x <= r.x1; ++x) cell(x, z).push_back(slot);
    }
}

void RayGrid::walk(const btVector3& from, const btVector3& to, Visitor& visitor) {
    if (!waiting_.empty()) settle();
    // A new stamp for this walk, so an object listed in several cells is visited once. The visitor
    // must not add, move or remove objects while the lists are being iterated.
    ++walk_;
    for (int slot : wide_) {
        if (visitor.closest() <= 0) return;
        visitor.visit(*entries_[slot].object);
    }
    if (cells_.empty()) return;
    // The segment's part over the grid, as shares of the segment.
    const btScalar start[2] = {from.x(), from.z()}, delta[2] = {to.x() - from.x(), to.z() - from.z()};
    const int first[2] = {x0_, z0_}, last[2] = {x0_ + width_ - 1, z0_ + depth_ - 1};
    btScalar enter = 0, leave = 1;
    for (int a = 0; a < 2; ++a) {
        btScalar lo = first[a] * kCell, hi = (last[a] + 1) * kCell;
        // Parallel to this axis's edges: the segment is either outside for its whole length or not
        // limited by this axis, and dividing by zero is avoided.
        if (delta[a] == 0) {
            if (start[a] < lo || start[a] > hi) return;
            continue;
        }
        btScalar t0 = (lo - start[a]) / delta[a], t1 = (hi - start[a]) / delta[a];
        enter = std::max(enter, std::min(t0, t1));
        leave = std::min(leave, std::max(t0, t1));
    }
    if (enter > leave) return;
    // Cell by cell: on each axis, the share at which the segment crosses into the next cell.
    int at[2], step[2];
    btScalar next[2], every[2];
    for (int a = 0; a < 2; ++a) {
        // Entering from the far side lands exactly on the outer edge, which counts as the cell
        // beyond, so the index is clamped back into the grid.
        at[a] = std::clamp(cellIndex(start[a] + delta[a] * enter), first[a], last[a]);
        step[a] = delta[a] > 0 ? 1 : -1;
        if (delta[a] == 0) {
            // Too large to be the nearer crossing while the other axis still moves; a vertical ray
            // visits one column and ends.
            next[a] = every[a] = BT_LARGE_FLOAT;
            continue;
        }
        // From x = 4 to x = 36 the first crossing is at (8 - 4) / 32 = 0.125, and the following
        // ones come every 8 / 32 = 0.25.
        next[a] = ((at[a] + (delta[a] > 0 ? 1 : 0)) * kCell - start[a]) / delta[a];
        every[a] = kCell / std::fabs(delta[a]);
    }
    // Objects not met yet lie only in later cells, so once the next cell starts beyond the closest
    // hit nothing nearer can follow.
    for (btScalar cellStart = enter; cellStart <= leave && cellStart <= visitor.closest();) {
        for (int slot : cell(at[0], at[1])) {
            if (visitor.closest() <= 0) return;
            if (entries_[slot].seen == walk_) continue;
            entries_[slot].seen = walk_;
            visitor.visit(*entries_[slot].object);
        }
        // On a tie z steps first, and x follows at the same share.
        int a = next[0] < next[1] ? 0 : 1;
        cellStart = next[a];
        at[a] += step[a];
        next[a] += every[a];
        if (at[a] < first[a] || at[a] > last[a]) return;
    }
}

}  // namespace rt::bullet
