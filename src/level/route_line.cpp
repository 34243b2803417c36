/*
 * Prepares lengths and flat bounding boxes once, so that each search can pass over whole runs of
 * segments. The search takes an upper limit from the hinted segment, skips the boxes beyond it and
 * projects the point onto the segments that remain. Offsets ignore height, but the remaining
 * distance includes it.
 */
#include "level/route_line.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// More than the rounding of a flat distance across the city: a run of segments is skipped only when
// it lies farther off than this beyond the best offset known, so it cannot hold an equal one either.
constexpr float kSlack = 0.01f;

}  // namespace

RouteLine::RouteLine(std::vector<rt::Vec3> points) : points_(std::move(points)) {
    size_t n = points_.size();
    length_.assign(n, 0);
    tail_.assign(n, 0);
    for (size_t i = 1; i < n; ++i) length_[i] = rt::distance(points_[i - 1], points_[i]);
    // Summed backwards from the end: segments of 3 and 4 metres give tails 7, 4 and 0.
    for (size_t i = n; i-- > 1;) tail_[i - 1] = tail_[i] + length_[i];
    for (size_t first = 1; first < n; first += kRun) {
        // The box starts from the point before the run, where its first segment begins; without it
        // the box could miss part of that segment and be skipped wrongly.
        const rt::Vec3& a = points_[first - 1];
        Box box{a.x, a.z, a.x, a.z};
        for (size_t i = first; i < std::min(first + kRun, n); ++i) {
            box.minX = std::min(box.minX, points_[i].x), box.maxX = std::max(box.maxX, points_[i].x);
            box.minZ = std::min(box.minZ, points_[i].z), box.maxZ = std::max(box.maxZ, points_[i].z);
        }
        boxes_.push_back(box);
    }
}

RouteLine::Spot RouteLine::onSegment(size_t end, rt::Vec3 p) const {
    rt::Vec3 a = points_[end - 1], b = points_[end];
    rt::Vec3 ab{b.x - a.x, 0, b.z - a.z}, ap{p.x - a.x, 0, p.z - a.z};
    float len = ab.sqrLength();
    // A segment with no flat length counts as its start point, which avoids a division by zero.
    float t = len > 0 ? std::clamp(rt::dot(ap, ab) / len, 0.0f, 1.0f) : 0;
    return {(ap - ab * t).length(), tail_[end] + length_[end] * (1 - t), end - 1};
}

RouteLine::Spot RouteLine::nearest(rt::Vec3 p, size_t hint) const {
    Spot best;
    if (points_.size() < 2) return best;
    // The answer can be no farther than the hinted segment. A hint past the last segment sets no
    // limit, so every run is searched.
    float bound = hint + 1 < points_.size() ? onSegment(hint + 1, p).offset + kSlack
                                            : std::numeric_limits<float>::max();
    for (size_t run = 0; run < boxes_.size(); ++run) {
        const Box& box = boxes_[run];
        float dx = std::max({box.minX - p.x, 0.0f, p.x - box.maxX});
        float dz = std::max({box.minZ - p.z, 0.0f, p.z - box.maxZ});
        if (std::sqrt(dx * dx + dz * dz) > bound) continue;
        size_t first = 1 + run * kRun, last = std::min(first + kRun, points_.size());
        for (size_t i = first; i < last; ++i) {
            Spot s = onSegment(i, p);
            // Strictly less, so the earliest of equally near spots wins.
            if (s.offset < best.offset) best = s;
        }
    }
    return best;
}

}  // namespace game
