#include "level/route_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/random.h"

namespace level_test {
namespace {

using game::RoutePath;
using rt::Vec3;

// A winding path with a climb, a point repeated (a zero-length step) and uneven spacing.
RoutePath windingPath() {
    RoutePath path;
    rt::Random random(11);
    Vec3 at{0, 0, 0};
    float heading = 0;
    for (int i = 0; i < 60; ++i) {
        path.points.push_back(at);
        path.distances.push_back(path.distances.empty()
                                     ? 0
                                     : path.distances.back() +
                                           rt::distance(path.points[path.points.size() - 2], at));
        if (i == 20) continue;  // the next point repeats this one
        heading += random.range(-0.4f, 0.4f);
        float step = random.range(0.5f, 4.0f);
        at = at + Vec3{std::sin(heading) * step, random.range(-0.2f, 0.3f), std::cos(heading) * step};
    }
    return path;
}

void expectSame(Vec3 a, Vec3 b, float distance) {
    EXPECT_EQ(a.x, b.x) << "at " << distance;
    EXPECT_EQ(a.y, b.y) << "at " << distance;
    EXPECT_EQ(a.z, b.z) << "at " << distance;
}

TEST(RoutePathDirection, CarriedOnSearchAgreesWithAFreshOneForGrowingDistances) {
    const RoutePath path = windingPath();
    struct Walk {
        float from, step;
    };
    // Before the start, from the start, through the repeated point, to beyond the end; steps finer
    // than the points, about their size and coarser.
    for (Walk walk : {Walk{-7, 0.37f}, Walk{0, 1.0f}, Walk{30.5f, 3.0f}, Walk{-1, 11.0f}}) {
        size_t hint = 0;
        for (float d = walk.from; d < path.length() + 10; d += walk.step)
            expectSame(path.directionAt(d, hint), path.directionAt(d), d);
    }
}

TEST(RoutePathDirection, CarriedOnSearchLandsOnEveryPointExactly) {
    const RoutePath path = windingPath();
    size_t hint = 0;
    for (float d : path.distances) {
        expectSame(path.directionAt(d, hint), path.directionAt(d), d);
        expectSame(path.directionAt(d, hint), path.directionAt(d), d);  // asked twice: the same answer
    }
}

TEST(RoutePathDirection, ShortPathLooksForward) {
    RoutePath path;
    path.points = {Vec3{1, 2, 3}};
    path.distances = {0};
    size_t hint = 0;
    expectSame(path.directionAt(5, hint), Vec3::forward(), 5);
}

}  // namespace
}  // namespace level_test
