/*
 * Checks RouteLine's nearest-spot search in two ways: against a small table of cases worked out by
 * hand, and against everySegment, a plain walk over the whole line. The walk serves as the
 * reference on random roads, where each query is repeated with several starting hints. A hint may
 * change how the search proceeds but not what it returns, so offset, remaining length and segment
 * must all match.
 */
#include "level/route_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/random.h"

namespace level_test {
namespace {

using game::RouteLine;
using rt::Vec3;

// Every segment in turn, the first of the nearest kept: what the search must always agree with.
RouteLine::Spot everySegment(const std::vector<Vec3>& line, Vec3 p) {
    // A line of fewer than two points has no segment, so this default Spot is returned untouched.
    RouteLine::Spot best;
    std::vector<float> tail(line.size(), 0);
    // Filled from the back: tail[i] is the length from point i to the end, 0 at the last point.
    for (size_t i = line.size(); i-- > 1;) tail[i - 1] = tail[i] + rt::distance(line[i - 1], line[i]);
    for (size_t i = 1; i < line.size(); ++i) {
        Vec3 a = line[i - 1], b = line[i];
        Vec3 ab{b.x - a.x, 0, b.z - a.z}, ap{p.x - a.x, 0, p.z - a.z};
        float len = ab.sqrLength();
        // A repeated point gives len 0; t stays 0 there instead of dividing by zero, and the
        // offset is taken to the point itself.
        float t = len > 0 ? std::clamp(rt::dot(ap, ab) / len, 0.0f, 1.0f) : 0;
        float off = (ap - ab * t).length();
        // What remains is the unwalked part of this segment plus the tail after it: at x 15 on
        // points 0, 10, 20, t is 0.5, giving 0 + 10 * 0.5 = 5.
        if (off < best.offset) best = {off, tail[i] + rt::distance(a, b) * (1 - t), i - 1};
    }
    return best;
}

struct Case {
    const char* what;
    std::vector<Vec3> line;
    Vec3 p;
    float offset, remaining;
    size_t segment;
};

TEST(RouteLine, FindsTheNearestSpotMeasuredFlat) {
    const float none = RouteLine::Spot{}.offset;
    const Case cases[] = {
        {"no line", {}, {1, 0, 1}, none, 0, 0},
        {"a single point", {{0, 0, 0}}, {1, 0, 1}, none, 0, 0},
        {"beside a straight line", {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, {15, 0, 3}, 3, 5, 1},
        {"height does not count", {{0, 0, 0}, {10, 0, 0}}, {4, 50, 0}, 0, 6, 0},
        {"before its start", {{0, 0, 0}, {10, 0, 0}}, {-3, 0, -4}, 5, 10, 0},
        {"past its end", {{0, 0, 0}, {10, 0, 0}}, {13, 0, 4}, 5, 0, 0},
        {"a line passing twice: the first pass",
         {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}, {0, 0, 2}, {10, 0, 2}},
         {5, 0, 1},
         1,
         43,
         0},
    };
    for (const Case& c : cases) {
        RouteLine::Spot s = RouteLine(c.line).nearest(c.p);
        EXPECT_FLOAT_EQ(s.offset, c.offset) << c.what;
        EXPECT_FLOAT_EQ(s.remaining, c.remaining) << c.what;
        EXPECT_EQ(s.segment, c.segment) << c.what;
    }
}

// Roads of the city's size with turns, doubling back and points repeated, looked at from near and far,
// with good, poor and out-of-range hints: the answer is always that of the plain walk, to the bit.
TEST(RouteLine, SkippingFarStretchesNeverChangesTheAnswer) {
    rt::Random random(7);
    for (int road = 0; road < 20; ++road) {
        std::vector<Vec3> line;
        Vec3 at{random.range(-1000.0f, 1000.0f), random.range(-40.0f, 0.0f), random.range(-1000.0f, 1000.0f)};
        float heading = random.range(0.0f, 6.3f);
        int points = random.range(2, 700);
        for (int i = 0; i < points; ++i) {
            line.push_back(at);
            if (random.value() < 0.05f) continue;  // the same point twice: a segment of no length
            heading += random.value() < 0.1f ? random.range(-3.2f, 3.2f) : random.range(-0.2f, 0.2f);
            at = at + Vec3{std::cos(heading), 0, std::sin(heading)} * random.range(0.5f, 4.0f);
        }
        RouteLine route(line);
        for (int look = 0; look < 60; ++look) {
            // The index relies on the integer range leaving out its upper end, since line[points]
            // would be past the last point.
            Vec3 near = line[static_cast<size_t>(random.range(0, points))];
            float spread = look % 3 == 0 ? 400.0f : look % 3 == 1 ? 20.0f : 1.0f;
            Vec3 p = near + Vec3{random.range(-spread, spread), 0, random.range(-spread, spread)};
            RouteLine::Spot want = everySegment(line, p);
            for (size_t hint : {size_t{0}, want.segment, static_cast<size_t>(random.range(0, points)),
                                static_cast<size_t>(points + 5)}) {
                RouteLine::Spot s = route.nearest(p, hint);
                ASSERT_EQ(s.segment, want.segment)
                    << "road " << road << ", look " << look << ", hint " << hint;
                // Compared exactly, not nearly, so everySegment and the search must keep the same
                // float arithmetic; reordering a sum in one can fail this.
                ASSERT_EQ(s.offset, want.offset);
                ASSERT_EQ(s.remaining, want.remaining);
            }
        }
    }
}

}  // namespace
}  // namespace level_test
