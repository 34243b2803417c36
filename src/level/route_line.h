// A line on the ground that a driver follows, with its lengths kept beside it, and the search for the
// spot on it nearest a point (measured flat). The map asks it every frame, so the search skips the
// stretches of the line that lie too far off to hold the answer.
#pragma once

#include <cstddef>
#include <limits>
#include <vector>

#include "platform/math.h"

namespace game {

class RouteLine {
public:
    struct Spot {
        float offset = std::numeric_limits<float>::max();  // flat metres from the line
        float remaining = 0;                               // along the line, from there to its end
        size_t segment = 0;                                // the line's point before the spot
    };

    RouteLine() = default;
    explicit RouteLine(std::vector<rt::Vec3> points);

    const std::vector<rt::Vec3>& points() const { return points_; }
    // The first spot in the line's order that lies nearest `p`. `hint` is a segment likely to be near
    // (the one found last): it narrows the search, never changes the answer.
    Spot nearest(rt::Vec3 p, size_t hint = 0) const;

private:
    struct Box {
        float minX, minZ, maxX, maxZ;
    };
    Spot onSegment(size_t end, rt::Vec3 p) const;  // the segment from point end - 1 to point end

    std::vector<rt::Vec3> points_;
    std::vector<float> length_;  // of the segment ending at each point
    std::vector<float> tail_;    // from each point to the line's end
    std::vector<Box> boxes_;     // flat bounds of each run of kRun segments
    static constexpr size_t kRun = 16;
};

}  // namespace game
