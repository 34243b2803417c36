/*
 * Checks the traffic simulation on small road networks built in code: light phases, stopping and
 * queueing, giving way to the player, solidity near the player, car numbers, shared meshes and
 * recovery from being stuck. Each test first calls crossing or grid, which adds nodes, joins them
 * with roads, builds the network, sets the lights and adds the traffic last. The tests then spawn
 * cars on a lane or let the density fill the roads, tick the world and read the cars' public
 * state. Tests that need the player's vehicle also lay a ground collider for it to stand on.
 */
#include <cmath>
#include <set>

#include "platform/drive/road_network.h"
#include "platform/drive/traffic_car.h"
#include "platform/drive/traffic_light.h"
#include "platform/drive/traffic_system.h"
#include "vehicle_fixture.h"

namespace vehicle_test {
namespace {

constexpr float kArm = 100;

// A crossing of four 100 m roads with lights, or a grid of them, and the traffic on it.
class TrafficTest : public ::testing::Test {
protected:
    rt::World world;
    rt::RoadNetwork* net = nullptr;
    rt::TrafficSystem* traffic = nullptr;
    // Set by crossing alone; after grid it stays null, since a grid has many lights.
    rt::TrafficLight* light = nullptr;
    // Node indices, valid after crossing. Tests on a grid use numbers counted row by row instead.
    int centre = 0, south = 0;

    void crossing(float lightOffset) {
        rt::SceneObject& roads = world.createObject("Roads");
        net = &roads.addComponent<rt::RoadNetwork>();
        centre = net->addNode({0, 0, 0});
        south = net->addNode({0, 0, -kArm});
        int north = net->addNode({0, 0, kArm});
        int east = net->addNode({kArm, 0, 0});
        int west = net->addNode({-kArm, 0, 0});
        for (int end : {south, north, east, west}) net->addRoad(centre, end);
        net->build();
        light = &roads.addComponent<rt::TrafficLight>();
        light->network = rt::Ref<rt::RoadNetwork>(*net);
        light->node = centre;
        light->offset = lightOffset;
        // Density 0 leaves the roads empty, so a test on the crossing has just the cars it spawns.
        // This comes last because the traffic refers to the built network.
        makeTraffic(0);
    }

    void grid(int size, float spacing, float density) {
        rt::SceneObject& roads = world.createObject("Roads");
        net = &roads.addComponent<rt::RoadNetwork>();
        // Nodes are numbered row by row, so node n lies at x = n % size, z = n / size. With size
        // 3, node 5 is at x 2, z 1. The roads and lights below rely on this order.
        for (int z = 0; z < size; ++z)
            for (int x = 0; x < size; ++x) net->addNode({x * spacing, 0, z * spacing});
        for (int z = 0; z < size; ++z)
            for (int x = 0; x < size; ++x) {
                // Each node is joined to its next neighbour in x and in z, so no road is added
                // twice. A grid of size 3 gets 12 roads.
                if (x + 1 < size) net->addRoad(z * size + x, z * size + x + 1);
                if (z + 1 < size) net->addRoad(z * size + x, (z + 1) * size + x);
            }
        net->build();
        for (int n = 0; n < size * size; ++n) {
            int x = n % size, z = n / size;
            // With size 3 this skips nodes 0, 2, 6 and 8 and leaves five lights.
            if ((x == 0 || x == size - 1) && (z == 0 || z == size - 1)) continue;  // corners are bends
            auto& l = world.createObject("Light").addComponent<rt::TrafficLight>();
            l.network = rt::Ref<rt::RoadNetwork>(*net);
            l.node = n;
            // Staggers the lights by node: node 1 starts 3 s into its cycle, node 4 starts 12 s
            // in.
            l.offset = 3.0f * n;
        }
        makeTraffic(density);
    }

    void makeTraffic(float density) {
        traffic = &world.createObject("Traffic").addComponent<rt::TrafficSystem>();
        traffic->network = rt::Ref<rt::RoadNetwork>(*net);
        traffic->density = density;
        // One frame passes before a test looks at the traffic; the density test counts cars
        // without ticking first.
        run(kFrame);
    }

    // Lanes have a direction, so south to centre is a different lane from centre to south. The
    // result is used as an index into lanes(), so the two nodes must be joined by a road; -1 means
    // they are not.
    int laneFrom(int from, int to) const {
        for (int i = 0; i < net->laneCount(); ++i)
            if (net->lanes()[i].from == from && net->lanes()[i].to == to) return i;
        return -1;
    }

    void run(float seconds) {
        // At least one frame always runs, however short the time asked for.
        int frames = std::max(1, static_cast<int>(seconds * 60.0f + 0.5f));
        for (int i = 0; i < frames; ++i) world.tick(kFrame);
    }
};

TEST_F(TrafficTest, TheLightsCycleGreenYellowRedForEachDirection) {
    crossing(0);
    EXPECT_EQ(light->northSouth(), rt::Signal::Green);
    EXPECT_EQ(light->eastWest(), rt::Signal::Red);
    // The extra 0.1 s carries the clock a few frames past the switch. The later runs last exactly
    // one phase each, so they keep this lead and every check falls just inside the next phase.
    run(light->greenTime + 0.1f);
    EXPECT_EQ(light->northSouth(), rt::Signal::Yellow);
    run(light->yellowTime);
    EXPECT_EQ(light->northSouth(), rt::Signal::Red);
    EXPECT_EQ(light->eastWest(), rt::Signal::Red);  // the moment of red all round
    run(light->clearanceTime);
    EXPECT_EQ(light->eastWest(), rt::Signal::Green);
    EXPECT_EQ(light->northSouth(), rt::Signal::Red);
    // The whole east-west half of the cycle passes here, which brings north-south back to green.
    run(light->greenTime + light->yellowTime + light->clearanceTime);
    EXPECT_EQ(light->northSouth(), rt::Signal::Green);
}

TEST_F(TrafficTest, ACarStopsAtTheRedLightAndGoesOnGreen) {
    crossing(8 + 2.5f);  // north-south has just turned red
    int lane = laneFrom(south, centre);
    rt::TrafficCar* car = traffic->spawn(lane, 45);
    ASSERT_NE(car, nullptr);
    const rt::Lane& l = net->lanes()[lane];
    run(12);
    ASSERT_EQ(light->northSouth(), rt::Signal::Red);
    EXPECT_EQ(car->lane, lane);
    EXPECT_FLOAT_EQ(car->speed, 0.0f);
    EXPECT_EQ(car->waiting, rt::Waiting::Light);
    EXPECT_TRUE(car->queuedAtLight);
    // A car's distance is measured to its middle, so half its length gives the front bumper.
    float front = car->distance + traffic->carSize.z / 2;
    EXPECT_LE(front, l.length);      // behind the stop line
    EXPECT_GT(front, l.length - 2);  // and up to it
    // The lambda waits at most 1200 frames (20 s) and reports whether green came, so a light that
    // never changes fails the test instead of hanging it.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 20 * 60 && light->northSouth() != rt::Signal::Green; ++i) world.tick(kFrame);
        return light->northSouth() == rt::Signal::Green;
    }());
    run(6);
    // Either the car is on the next lane or its lane is negative, which marks a car on a connector
    // inside the junction.
    EXPECT_NE(car->lane, lane);  // through the junction
    EXPECT_GT(car->speed, 3.0f);
}

TEST_F(TrafficTest, AFollowerKeepsItsDistanceBehindACarAtTheLight) {
    crossing(8 + 2.5f);
    int lane = laneFrom(south, centre);
    rt::TrafficCar* first = traffic->spawn(lane, 60);
    rt::TrafficCar* second = traffic->spawn(lane, 35);
    run(13);
    EXPECT_FLOAT_EQ(second->speed, 0.0f);
    // Bumper to bumper: the distance between the middles less half a length for each car.
    float gap = first->distance - second->distance - traffic->carSize.z;
    EXPECT_GE(gap, traffic->minimumGap * 0.8f);
    EXPECT_LT(gap, traffic->minimumGap + 1.5f);
    // The follower's own reason to wait is the car ahead, yet it still counts as queued at the
    // light, because the first car is held there.
    EXPECT_EQ(second->waiting, rt::Waiting::Car);
    EXPECT_TRUE(second->queuedAtLight);
    EXPECT_FLOAT_EQ(second->stuckFor, 0.0f);  // waiting at a light is not being stuck
}

TEST_F(TrafficTest, CarsYieldToThePlayersVehicleInTheirWay) {
    crossing(0);
    rt::SceneObject& ground = world.createObject("Ground");
    // The box is 1 m high with its middle at -0.5, so its top lies at y 0, level with the road
    // nodes.
    ground.transform().localPosition = {0, -0.5f, 0};
    ground.addComponent<rt::BoxCollider>().size = {400, 1, 400};
    rt::VehicleController& player = rt::makeVehicle(world, "Player Car");
    int lane = laneFrom(south, centre);
    rt::Vec3 inTheWay = net->lanePoint(lane, 60);
    player.object().transform().localPosition = inTheWay;
    rt::TrafficCar* car = traffic->spawn(lane, 5);
    run(12);
    EXPECT_FLOAT_EQ(car->speed, 0.0f);
    EXPECT_EQ(car->waiting, rt::Waiting::Player);
    // Rearranged, the car's front must stay short of 57.41 m: 2.6 m before the player's middle at
    // 60 m, with 1 cm of tolerance.
    EXPECT_LT(car->distance, 60 - 2.6f - traffic->carSize.z / 2 + 0.01f);
    EXPECT_TRUE(car->solid);  // near the player it is something the player can hit
    // Puts the player well away from both roads, so nothing blocks the lane any more.
    player.object().transform().localPosition = {50, 0, 50};
    run(4);
    EXPECT_GT(car->speed, 2.0f);
}

TEST_F(TrafficTest, CarsWithGreenWaitWhileThePlayersVehicleCrossesTheJunction) {
    crossing(0);  // north-south has green
    rt::SceneObject& ground = world.createObject("Ground");
    ground.transform().localPosition = {0, -0.5f, 0};
    ground.addComponent<rt::BoxCollider>().size = {400, 1, 400};
    rt::VehicleController& player = rt::makeVehicle(world, "Player Car");
    // The player comes from the west towards the middle at 12 m/s, against the red.
    player.object().transform().localPosition = {-30, 0, -2};
    // A turn of 90 degrees points the nose from +z to +x, in line with the velocity given below.
    player.object().transform().localRotation = rt::Quat::euler(0, 90, 0);
    int lane = laneFrom(south, centre);
    // The car starts 12 m before the end of its lane and already rolling, so it and the player
    // near the junction together.
    rt::TrafficCar* car = traffic->spawn(lane, net->lanes()[lane].length - 12);
    car->speed = 8;
    auto& body = *player.object().getComponent<rt::Rigidbody>();
    body.setVelocity({12, 0, 0});
    bool waited = false;
    // From x -30 to 8 is 38 m, a little over 3 s at 12 m/s; the limit of 5 s leaves room for
    // slowing down.
    for (int i = 0; i < 5 * 60 && player.object().position().x < 8; ++i) {
        world.tick(kFrame);
        ASSERT_EQ(car->lane, lane) << "it stays out of the junction the player is about to cross";
        // Remembers a wait seen on any frame, since the car need not be waiting on the last one.
        waited = waited || car->waiting == rt::Waiting::Player;
    }
    EXPECT_GT(player.object().position().x, 8) << "the player went through";
    EXPECT_TRUE(waited);
    // Behind a car in its own lane the player gives no right of way: that car goes on.
    player.object().transform().localPosition = {0, 0, -70};
    player.object().transform().localRotation = rt::Quat::identity();
    body.setVelocity({0, 0, 10});
    run(3);
    EXPECT_NE(car->lane, lane) << "with the player behind it the car crosses on green";
}

TEST_F(TrafficTest, OnlyCarsNearThePlayerAreSolid) {
    grid(3, 120, 0);
    rt::SceneObject& ground = world.createObject("Ground");
    ground.transform().localPosition = {120, -0.5f, 120};
    ground.addComponent<rt::BoxCollider>().size = {400, 1, 400};
    rt::VehicleController& player = rt::makeVehicle(world, "Player Car");
    player.object().transform().localPosition = {-30, 0, -30};
    // This car is about 50 m from the player. The other, between nodes 8 and 7 at the far corner,
    // is over 300 m away.
    rt::TrafficCar* nearCar = traffic->spawn(laneFrom(0, 1), 10);
    rt::TrafficCar* farCar = traffic->spawn(laneFrom(8, 7), 60);
    run(0.2f);
    EXPECT_TRUE(nearCar->solid);
    EXPECT_TRUE(nearCar->getComponent<rt::BoxCollider>()->enabled());
    EXPECT_TRUE(nearCar->getComponent<rt::Rigidbody>()->isKinematic);
    EXPECT_FALSE(farCar->solid);
    EXPECT_FALSE(farCar->getComponent<rt::BoxCollider>()->enabled());
    rt::RaycastHit hit;
    rt::Vec3 above = farCar->object().position() + rt::Vec3{0, 10, 0};
    // The ray starts 10 m above the car and is 9 m long, so it ends 1 m above the road. It can't
    // reach the ground, and a hit could come only from the car's body.
    EXPECT_FALSE(world.physics().raycast({above, {0, -1, 0}}, 9, hit));
}

TEST_F(TrafficTest, DensityDecidesHowManyCarsThereAre) {
    grid(3, 120, 1);
    // Density 1 means one car per 100 m of lane, rounded to the nearest: 2540 m would give 25
    // cars.
    int expected = static_cast<int>(std::lround(net->totalLaneLength() / 100));
    EXPECT_EQ(traffic->carCount(), expected);
    traffic->SetDensity(0.5f);
    // Counted without a tick in between, so SetDensity must add or remove cars at once.
    EXPECT_EQ(traffic->carCount(), static_cast<int>(std::lround(0.5f * net->totalLaneLength() / 100)));
    run(0.1f);
    traffic->maxCars = 5;
    traffic->SetDensity(3);
    // Density 3 asks for far more cars than this; maxCars has the last word.
    EXPECT_EQ(traffic->carCount(), 5);
}

// The renderer draws the objects that share a mesh in one call: a car of its own meshes would cost the
// city a draw call per body, cabin and wheel.
TEST_F(TrafficTest, EveryCarWearsTheSameMeshes) {
    grid(3, 120, 1);
    ASSERT_GE(traffic->carCount(), 2);
    // Compares mesh addresses, so two equal copies of a mesh would count as two.
    std::set<const rt::Mesh*> meshes;
    for (const auto& car : traffic->cars())
        for (const rt::Transform* part : car->object().transform().children())
            meshes.insert(part->object().getComponent<rt::MeshFilter>()->mesh.get());
    EXPECT_EQ(meshes.size(), 3u);  // the body, the cabin and the wheel
}

TEST_F(TrafficTest, AStuckCarIsMovedElsewhere) {
    crossing(0);
    rt::SceneObject& ground = world.createObject("Ground");
    ground.transform().localPosition = {0, -0.5f, 0};
    ground.addComponent<rt::BoxCollider>().size = {400, 1, 400};
    rt::VehicleController& player = rt::makeVehicle(world, "Player Car");
    int lane = laneFrom(south, centre);
    // The player stands in the lane 20 m ahead of where the car is spawned, and never moves.
    player.object().transform().localPosition = net->lanePoint(lane, 40);
    traffic->recoverAfter = 8;
    traffic->recoverDistance = 0;
    rt::TrafficCar* car = traffic->spawn(lane, 20);
    run(8);
    EXPECT_EQ(car->waiting, rt::Waiting::Player);
    EXPECT_GT(car->stuckFor, 1.0f);
    // The car had been stuck for over 1 s at the 8 s mark, so it reaches the 8 s of recoverAfter
    // before 15 s have passed. A small stuckFor at 16 s then shows that the count started again.
    run(8);
    EXPECT_LT(car->stuckFor, 1.0f);
    EXPECT_GT(rt::distance(car->object().position(), player.object().position()), 20.0f);
}

// A busy grid for two minutes: nobody drives into anybody, conflicting streams never share a junction,
// and the traffic keeps moving.
TEST_F(TrafficTest, ABusyGridFlowsWithoutOverlapsOrDeadlock) {
    grid(4, 90, 1.5f);
    ASSERT_GT(traffic->carCount(), 20);
    // `travelled` and `last` run parallel to cars(), so the list must keep its length and order
    // for the whole run.
    std::vector<float> travelled(traffic->carCount(), 0);
    std::vector<rt::Vec3> last;
    for (auto& c : traffic->cars()) last.push_back(c->object().position());
    int overlaps = 0, conflicts = 0;
    for (int frame = 0; frame < 120 * 60; ++frame) {
        world.tick(kFrame);
        const auto& cars = traffic->cars();
        for (size_t i = 0; i < cars.size(); ++i) {
            travelled[i] += rt::distance(cars[i]->object().position(), last[i]);
            last[i] = cars[i]->object().position();
            // Starting at i + 1 looks at each pair once per frame.
            for (size_t j = i + 1; j < cars.size(); ++j) {
                // Two cars overlap when their middles on one lane are closer than a car's length.
                if (cars[i]->lane >= 0 && cars[i]->lane == cars[j]->lane &&
                    std::fabs(cars[i]->distance - cars[j]->distance) < traffic->carSize.z)
                    ++overlaps;
                if (cars[i]->lane < 0 && cars[j]->lane < 0) {
                    const auto& a = net->connectors()[cars[i]->connector];
                    const auto& b = net->connectors()[cars[j]->connector];
                    // The dot product is near 0 for streams that cross and near 1 or -1 for the
                    // same or opposite directions. Below 0.5 in size, only crossing streams count
                    // as a conflict; oncoming cars may share the junction.
                    float d = rt::dot(net->lanes()[a.from].direction, net->lanes()[b.from].direction);
                    if (a.node == b.node && std::fabs(d) < 0.5f) ++conflicts;
                }
            }
        }
    }
    EXPECT_EQ(overlaps, 0);
    EXPECT_EQ(conflicts, 0);
    int moved = 0;
    // 150 m in two minutes is an average of 1.25 m/s, which leaves plenty of time for red lights.
    for (float t : travelled) moved += t > 150;
    // With 25 cars the bound is 20, so at least 21 must have got that far.
    EXPECT_GT(moved, static_cast<int>(travelled.size() * 0.8));
}

}  // namespace
}  // namespace vehicle_test
