#include <gtest/gtest.h>

#include <cmath>

#include "platform/drive/road_network.h"
#include "platform/drive/road_route.h"
#include "platform/scene_object.h"
#include "platform/world.h"

namespace vehicle_test {
namespace {

using rt::Vec3;

constexpr float kSpacing = 100;

// A 3 x 3 grid of junctions 100 m apart, the middle road north of the centre with two lanes each way.
class RoadRouteTest : public ::testing::Test {
protected:
    rt::World world;
    rt::RoadNetwork* net = nullptr;

    void SetUp() override {
        net = &world.createObject("Roads").addComponent<rt::RoadNetwork>();
        for (int z = 0; z < 3; ++z)
            for (int x = 0; x < 3; ++x) net->addNode({x * kSpacing, 0, z * kSpacing});
        for (int z = 0; z < 3; ++z)
            for (int x = 0; x < 3; ++x) {
                if (x + 1 < 3) net->addRoad(z * 3 + x, z * 3 + x + 1);
                if (z + 1 < 3) net->addRoad(z * 3 + x, (z + 1) * 3 + x, z * 3 + x == 4 ? 2 : 1);
            }
        net->build();
    }
    // The length of a line of points.
    static float length(const std::vector<Vec3>& line) {
        float total = 0;
        for (size_t i = 1; i < line.size(); ++i) total += rt::distance(line[i - 1], line[i]);
        return total;
    }
    static bool evenlyJoined(const std::vector<Vec3>& line) {
        for (size_t i = 1; i < line.size(); ++i)
            if (rt::distance(line[i - 1], line[i]) > 9) return false;
        return true;
    }
};

TEST_F(RoadRouteTest, TheNearestLaneRunsTheWayTheDriverFaces) {
    // On the road from (0,0) east to (100,0): traffic keeps right, so the eastbound lane is south of the
    // centre line (z < 0).
    rt::LanePosition east = rt::nearestLane(*net, {50, 0, -2}, {1, 0, 0});
    ASSERT_TRUE(east.valid());
    EXPECT_GT(net->lanes()[east.lane].direction.x, 0.99f);
    EXPECT_NEAR(net->lanePoint(east.lane, east.distance).x, 50, 0.01f);
    rt::LanePosition west = rt::nearestLane(*net, {50, 0, -2}, {-1, 0, 0});
    EXPECT_LT(net->lanes()[west.lane].direction.x, -0.99f);
    rt::LanePosition any = rt::nearestLane(*net, {50, 0, -2}, {});
    EXPECT_EQ(any.lane, east.lane);
}

TEST_F(RoadRouteTest, RoutesLeadFromTheDriverToTheGoalAlongTheRoads) {
    struct Case {
        const char* what;
        Vec3 from, heading, to, toHeading;
        float shortest, longest;  // metres the drive may take
    } cases[] = {
        {"ahead on the same lane", {20, 0, -2}, {1, 0, 0}, {80, 0, -2}, {1, 0, 0}, 40, 62},
        {"round a corner", {50, 0, -2}, {1, 0, 0}, {102, 0, 50}, {0, 0, 1}, 90, 125},
        {"across the grid", {50, 0, -2}, {1, 0, 0}, {202, 0, 150}, {0, 0, 1}, 230, 320},
        // Facing away from the goal: the drive goes on and comes back round a block.
        {"behind on the same lane", {80, 0, -2}, {1, 0, 0}, {20, 0, -2}, {1, 0, 0}, 330, 480},
        // Westwards to the corner, which only turns north, and round two blocks to come back down it.
        {"the other way along the road", {50, 0, -2}, {-1, 0, 0}, {60, 0, -2}, {1, 0, 0}, 660, 720},
        // Up the two-lane road from its outer lane, and right at the top.
        {"from a second lane", {105, 0, 150}, {0, 0, 1}, {150, 0, 202}, {1, 0, 0}, 70, 120},
    };
    for (const Case& c : cases) {
        rt::LanePosition from = rt::nearestLane(*net, c.from, c.heading);
        rt::LanePosition to = rt::nearestLane(*net, c.to, c.toHeading);
        std::vector<Vec3> line = rt::findRoute(*net, from, to);
        ASSERT_GE(line.size(), 2u) << c.what;
        EXPECT_LT(rt::distance(line.front(), net->lanePoint(from.lane, from.distance)), 4.0f) << c.what;
        EXPECT_LT(rt::distance(line.back(), net->lanePoint(to.lane, to.distance)), 4.0f) << c.what;
        EXPECT_GE(length(line), c.shortest) << c.what;
        EXPECT_LE(length(line), c.longest) << c.what;
        EXPECT_TRUE(evenlyJoined(line)) << c.what;
    }
}

TEST_F(RoadRouteTest, NoRouteWithoutBothEndsOrAcrossAGap) {
    rt::LanePosition somewhere = rt::nearestLane(*net, {50, 0, -2}, {1, 0, 0});
    EXPECT_TRUE(rt::findRoute(*net, {}, somewhere).empty());
    EXPECT_TRUE(rt::findRoute(*net, somewhere, {}).empty());
    rt::RoadNetwork& apart = world.createObject("Apart").addComponent<rt::RoadNetwork>();
    int a = apart.addNode({0, 0, 0}), b = apart.addNode({100, 0, 0});
    int c = apart.addNode({0, 0, 500}), d = apart.addNode({100, 0, 500});
    apart.addRoad(a, b);
    apart.addRoad(c, d);
    apart.build();
    rt::LanePosition here = rt::nearestLane(apart, {50, 0, -2}, {1, 0, 0});
    rt::LanePosition there = rt::nearestLane(apart, {50, 0, 498}, {1, 0, 0});
    EXPECT_TRUE(rt::findRoute(apart, here, there).empty());
    EXPECT_TRUE(rt::nearestLane(world.createObject("None").addComponent<rt::RoadNetwork>(), {}, {}).lane < 0);
}

}  // namespace
}  // namespace vehicle_test
