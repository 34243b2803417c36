/*
 * Lays out the whole driving scene from constants, in metres, with x running east, z north and the
 * ground's top at height 0. Small helpers make a drawn shape, a solid box or an unseen trigger,
 * and the build functions place them and attach the scripts. The road network is built first, then
 * lights and traffic are hung on it. The checkpoints and the main camera's object are made before
 * the ambulance, which takes references to both, and the interface comes last because its
 * speedometer needs the vehicle.
 */
#include "content/test_drive_scene.h"

#include <cmath>
#include <random>
#include <string>

#include "content/signal_lamps.h"
#include "level/arrow_script.h"
#include "level/destroy_timer_controller.h"
#include "level/light_script.h"
#include "level/move.h"
#include "level/object_rotation1.h"
#include "level/rotate.h"
#include "level/rotate_me.h"
#include "level/smooth_follow_arrow.h"
#include "level/taffic.h"
#include "level/tags.h"
#include "level/target_camer_config.h"
#include "level/trailer.h"
#include "level/vehicle_camera_config.h"
#include "level/vehicle_damage.h"
#include "level/way_points_csharp.h"
#include "platform/camera.h"
#include "platform/drive/chase_camera.h"
#include "platform/drive/driving_controls.h"
#include "platform/drive/road_network.h"
#include "platform/drive/speedometer.h"
#include "platform/drive/traffic_light.h"
#include "platform/drive/traffic_system.h"
#include "platform/drive/vehicle_builder.h"
#include "platform/drive/vehicle_controller.h"
#include "platform/mesh.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scenes.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace content {

namespace {

using rt::Color;
using rt::Quat;
using rt::SceneObject;
using rt::Vec2;
using rt::Vec3;

constexpr int kGrid = 3;         // junctions a side
constexpr float kBlock = 110;    // metres between junctions
constexpr float kRoadWidth = 7;  // one lane each way
// Where the last row of junctions lies: 110 * (3 - 1) = 220. The checkpoint table names junctions
// up to index 2, so a change of grid size has to be carried over there.
constexpr float kCityEnd = kBlock * (kGrid - 1);
// The near bank, at 265. The 60 m of water built from here end at 325, and the northern street's
// edge, at 223.5, stays well clear of them.
constexpr float kRiverZ = kCityEnd + 45;
constexpr uint32_t kLayoutSeed = 20240617;  // the same city every time

constexpr Color kGrass = Color::rgb(92, 142, 74);
constexpr Color kAsphalt = Color::rgb(58, 60, 66);
constexpr Color kPavement = Color::rgb(168, 166, 158);
constexpr Color kWater = Color::rgb(52, 110, 170, 200);
constexpr Color kConcrete = Color::rgb(190, 186, 176);
constexpr Color kBarrier = Color::rgb(236, 120, 30);
constexpr Color kCheckpoint = Color::rgb(255, 214, 40, 160);
// buildBlocks picks from this table with n % 6, so the 6 there must follow its length.
constexpr Color kBuildingColours[] = {Color::rgb(196, 176, 150), Color::rgb(150, 160, 176),
                                      Color::rgb(210, 200, 186), Color::rgb(170, 120, 100),
                                      Color::rgb(120, 130, 140), Color::rgb(226, 214, 190)};

// Makes an object that is only drawn: things pass through it unless the caller adds a collider.
// `position` is relative to `parent`, or to the scene when that is null. Pass `still` as false for
// whatever moves, including the parts of a moving parent, because it marks the renderer static.
SceneObject& shape(rt::SceneBuilder& b, const std::string& name, SceneObject* parent, rt::MeshPtr mesh,
                   Color color, Vec3 position, bool still = true) {
    SceneObject& o = b.object(name, parent);
    o.transform().localPosition = position;
    o.addComponent<rt::MeshFilter>().mesh = std::move(mesh);
    auto& r = o.addComponent<rt::MeshRenderer>();
    r.material.color = color;
    r.material.transparent = color.a < 1;
    r.isStatic = still;
    return o;
}

// Mesh and collider share one size and one centre, so what is hit is what is seen. The renderer
// stays static, which suits boxes that remain where they are built.
SceneObject& solidBox(rt::SceneBuilder& b, const std::string& name, SceneObject* parent, Vec3 size,
                      Color color, Vec3 position) {
    SceneObject& o = shape(b, name, parent, rt::meshes::box(size), color, position);
    o.addComponent<rt::BoxCollider>().size = size;
    return o;
}

// Has no mesh, so it is never seen, and no parent, so `position` is a place in the scene. The tag
// sits on the same object as the collider.
SceneObject& triggerBox(rt::SceneBuilder& b, const std::string& name, Vec3 size, Vec3 position,
                        std::string_view tag) {
    SceneObject& o = b.object(name);
    o.transform().localPosition = position;
    o.setTag(std::string(tag));
    auto& c = o.addComponent<rt::BoxCollider>();
    c.size = size;
    c.isTrigger = true;
    return o;
}

// Turns grid indices into a place: junction(2, 1) is {220, 0, 110}. The network's nodes and the
// checkpoints use it too, which keeps them on the drawn streets.
Vec3 junction(int x, int z) {
    return {x * kBlock, 0, z * kBlock};
}

void buildGround(rt::SceneBuilder& b) {
    SceneObject& ground = b.object("Ground");
    // The box is 1 m thick and centred at -0.5, so its top is at height 0. It is 780 m wide around
    // x 30, from -360 to 420, and so lies under the square in the west as well. Roads, square and
    // pavements are drawn only; this collider carries what drives on them.
    ground.transform().localPosition = {kCityEnd / 2 - 80, -0.5f, kCityEnd / 2};
    ground.addComponent<rt::BoxCollider>().size = {kCityEnd + 560, 1, kCityEnd + 400};
    // Half the box's thickness above its centre, so the grass lies at height 0. The roads' tops
    // are at 0.02 and the river at 0.03, which keeps the layers from flickering through one
    // another.
    shape(b, "Grass", &ground, rt::meshes::plane(kCityEnd + 560, kCityEnd + 400, 8), kGrass, {0, 0.5f, 0});

    SceneObject& roads = b.object("Road Surface");
    for (int i = 0; i < kGrid; ++i) {
        float at = i * kBlock;
        // One road width longer than the city, from x -3.5 to 223.5, so that it reaches the far
        // edge of the outer avenues. At exactly 220 m the corner junctions would lack their outer
        // quarter of asphalt.
        shape(b, "Street", &roads, rt::meshes::box({kCityEnd + kRoadWidth, 0.02f, kRoadWidth}), kAsphalt,
              {kCityEnd / 2, 0.01f, at});
        shape(b, "Avenue", &roads, rt::meshes::box({kRoadWidth, 0.02f, kCityEnd + kRoadWidth}), kAsphalt,
              {at, 0.01f, kCityEnd / 2});
    }
    // The square to the west, joined to the middle street.
    shape(b, "Square", &roads, rt::meshes::box({150, 0.02f, 200}), kPavement, {-95, 0.01f, kCityEnd / 2});

    // The river along the north edge: drive in and the level ends.
    shape(b, "River", nullptr, rt::meshes::plane(kCityEnd + 560, 60), kWater,
          {kCityEnd / 2 - 80, 0.03f, kRiverZ + 30});
    // Reaches from 0.5 m below the ground to 2.5 m above it, so a car on the ground is inside as
    // soon as it crosses the bank.
    triggerBox(b, "River Water", {kCityEnd + 560, 3, 60}, {kCityEnd / 2 - 80, 1, kRiverZ + 30},
               game::tag::kWater);
}

void buildBlocks(rt::SceneBuilder& b) {
    // All blocks draw from this one generator, a depth and then a height for each building, so an
    // extra draw or another loop order changes every building after it. The standard fixes the
    // generator's numbers but not those of the distributions: another standard library may give
    // other sizes for the same seed.
    std::mt19937 rng(kLayoutSeed);
    std::uniform_real_distribution<float> height(8, 42), depth(14, 24);
    SceneObject& city = b.object("City");
    int n = 0;
    for (int bx = 0; bx + 1 < kGrid; ++bx)
        for (int bz = 0; bz + 1 < kGrid; ++bz) {
            // The building lot begins 7.5 m from the junction's centre, 3.5 m of road and 4 m
            // beyond it. Its length is 110 - 7 - 8 = 95 m, which leaves the same 7.5 m before the
            // next junction.
            Vec3 lo = junction(bx, bz) + Vec3{kRoadWidth / 2 + 4, 0, kRoadWidth / 2 + 4};
            float span = kBlock - kRoadWidth - 8;
            // Reaches 3 m past the lot on each side and so ends 1 m short of the asphalt.
            shape(b, "Pavement", &city, rt::meshes::box({span + 6, 0.15f, span + 6}), kPavement,
                  lo + Vec3{span / 2, 0.075f, span / 2});
            // Four buildings along each side, leaving a courtyard.
            for (int side = 0; side < 4; ++side)
                for (int k = 0; k < 4; ++k) {
                    // The middle of the side's k-th quarter: 11.875, 35.625, 59.375 and 83.125 m.
                    // A quarter is 23.75 m and a building 21.75 m wide, so neighbours stand 2 m
                    // apart.
                    float along = (k + 0.5f) * span / 4;
                    float w = span / 4 - 2, d = depth(rng), h = height(rng);
                    // Sides 0 and 2 run along x, sides 1 and 3 along z, so width and depth change
                    // places between them.
                    Vec3 size = side % 2 == 0 ? Vec3{w, h, d} : Vec3{d, h, w};
                    // Each building sits half its depth in from the lot's edge, which keeps the
                    // street fronts in line whatever depth was drawn. Even with 24 m on both
                    // sides, 95 - 48 = 47 m stay open in the middle.
                    Vec3 at = side == 0   ? Vec3{along, h / 2, d / 2}
                              : side == 1 ? Vec3{span - d / 2, h / 2, along}
                              : side == 2 ? Vec3{along, h / 2, span - d / 2}
                                          : Vec3{d / 2, h / 2, along};
                    // Counts on through all the blocks, so the names run from Building 1 to
                    // Building 64.
                    ++n;
                    solidBox(b, "Building " + std::to_string(n), &city, size, kBuildingColours[n % 6],
                             lo + at);
                }
        }
}

// A pole at the kerb facing traffic that arrives in `arriving`, with its three lamps.
void lampPost(rt::SceneBuilder& b, SceneObject& parent, Vec3 centre, Vec3 arriving, rt::TrafficLight& light) {
    // A quarter turn to the driver's right, provided `arriving` is level and has length 1.
    // Eastbound, {1, 0, 0}, gives {0, 0, -1}, which is south. The post then stands at centre +
    // {-6.5, 0, -5}: 3 m short of the crossing road and 1.5 m outside its own.
    Vec3 right{arriving.z, 0, -arriving.x};
    Vec3 at = centre - arriving * (kRoadWidth / 2 + 3) + right * (kRoadWidth / 2 + 1.5f);
    SceneObject& post = shape(b, "Signal Post", &parent, rt::meshes::box({0.25f, 4.5f, 0.25f}),
                              Color::rgb(40, 40, 44), at + Vec3{0, 2.25f, 0});
    post.addComponent<rt::BoxCollider>().size = {0.25f, 4.5f, 0.25f};
    SceneObject& head =
        shape(b, "Head", &post, rt::meshes::box({0.5f, 1.4f, 0.4f}), Color::rgb(25, 25, 28), {0, 1.9f, 0});
    // Turned against the traffic, so that the head's local +z side, where the lamps go, faces the
    // drivers.
    head.transform().localRotation = Quat::lookRotation(-arriving);
    // The head's front is 0.2 m from its middle, so lamps centred at 0.21 stand out of it and stay
    // visible. The lambda holds `b` and `head` by reference and must not be kept beyond this call.
    signalLamps(light, arriving, [&](const char* name, Color color, float height) -> SceneObject& {
        return shape(b, name, &head, rt::meshes::box({0.3f, 0.3f, 0.05f}), color, {0, height, 0.21f}, false);
    });
}

rt::RoadNetwork& buildTraffic(rt::SceneBuilder& b) {
    SceneObject& roads = b.object("Road Network");
    auto& net = roads.addComponent<rt::RoadNetwork>();
    // All nodes go in before any road, row by row, so that a node's number is z * kGrid + x. The
    // roads rely on that numbering, and node 0 already needs nodes 1 and 3.
    for (int z = 0; z < kGrid; ++z)
        for (int x = 0; x < kGrid; ++x) net.addNode(junction(x, z));
    for (int z = 0; z < kGrid; ++z)
        for (int x = 0; x < kGrid; ++x) {
            // Joining each junction only to its eastern and northern neighbours adds every road
            // once, 12 in all.
            if (x + 1 < kGrid) net.addRoad(z * kGrid + x, z * kGrid + x + 1);
            if (z + 1 < kGrid) net.addRoad(z * kGrid + x, (z + 1) * kGrid + x);
        }
    // Stands between adding the roads and reading the lanes and each node's incoming list; keep
    // that order.
    net.build();
    for (int node = 0; node < kGrid * kGrid; ++node) {
        // An edge junction has three incoming lanes and the middle one four, so nodes 1, 3, 4, 5
        // and 7 get lights.
        if (net.nodes()[node].incoming.size() < 3) continue;  // the corners are bends
        SceneObject& j = b.object("Junction " + std::to_string(node), &roads);
        auto& light = j.addComponent<rt::TrafficLight>();
        light.network = rt::Ref<rt::RoadNetwork>(net);
        light.node = node;
        // Taken from the node's number, so no two lights share an offset: 5, 15, 20, 25 and 35.
        light.offset = 5.0f * node;
        // One post for each arriving lane, all handing their lamps to the junction's single light.
        for (int lane : net.nodes()[node].incoming)
            lampPost(b, j, net.nodes()[node].position, net.lanes()[lane].direction, light);
    }
    auto& traffic = b.object("Traffic").addComponent<rt::TrafficSystem>();
    traffic.network = rt::Ref<rt::RoadNetwork>(net);
    traffic.density = 1.2f;
    traffic.carTag = std::string(game::tag::kCar);
    return net;
}

// `at` is the point beneath the car. The collider starts 0.05 m above it, so a car placed at
// height 0.05 begins 0.1 m clear of the ground and settles under gravity. Body and cabin are not
// static, because they move with the car when it is pushed.
rt::SceneObject& parkedCar(rt::SceneBuilder& b, const std::string& name, Vec3 at, float heading,
                           Color color) {
    SceneObject& car = b.object(name);
    car.transform().localPosition = at;
    car.transform().localRotation = Quat::euler(0, heading, 0);
    auto& box = car.addComponent<rt::BoxCollider>();
    box.size = {1.9f, 1.4f, 4.3f};
    box.center = {0, 0.75f, 0};
    car.addComponent<rt::Rigidbody>().mass = 1100;
    shape(b, "Body", &car, rt::meshes::box({1.9f, 0.8f, 4.3f}), color, {0, 0.55f, 0}, false);
    shape(b, "Cabin", &car, rt::meshes::box({1.6f, 0.6f, 2.2f}), Color::rgb(50, 60, 75), {0, 1.25f, -0.3f},
          false);
    car.addComponent<game::VehicleDamage>();
    return car;
}

void buildSquare(rt::SceneBuilder& b) {
    float mid = kCityEnd / 2;
    // A jump, and a landing run towards the river bank.
    SceneObject& ramp = solidBox(b, "Ramp", nullptr, {8, 0.6f, 12}, kConcrete, {-130, 1.05f, mid + 40});
    // The tilt raises the north end: the top surface climbs from about 0.1 m at the south edge to
    // about 2.6 m at the north edge, so the jump is taken northwards.
    ramp.transform().localRotation = Quat::axisAngle(Vec3::right(), -12);

    // A trailer to push around: heavy at the front, where the hitch would be.
    SceneObject& trailer = b.object("Trailer");
    // The box is 1.6 m high, so a centre at 0.9 leaves 0.1 m beneath it and the trailer does not
    // start inside the ground.
    trailer.transform().localPosition = {-70, 0.9f, mid - 40};
    trailer.transform().localRotation = Quat::euler(0, 30, 0);
    auto& tbox = trailer.addComponent<rt::BoxCollider>();
    tbox.size = {2.2f, 1.6f, 5};
    trailer.addComponent<rt::Rigidbody>().mass = 600;
    // Measured from the middle of the box: 0.4 m down, which makes it harder to tip over, and 1.2
    // m forward.
    trailer.addComponent<game::Trailer>().centerOfMass = {0, -0.4f, 1.2f};
    shape(b, "Box", &trailer, rt::meshes::box({2.2f, 1.6f, 5}), Color::rgb(120, 120, 128), {}, false);

    parkedCar(b, "Parked Car 1", {-50, 0.05f, mid - 70}, 0, Color::rgb(30, 90, 170));
    parkedCar(b, "Parked Car 2", {-44, 0.05f, mid - 70}, 0, Color::rgb(190, 50, 40));

    // Barriers the route car slows for.
    for (int i = 0; i < 3; ++i) {
        SceneObject& barrier = solidBox(b, "Barrier " + std::to_string(i + 1), nullptr, {2.5f, 1, 0.4f},
                                        kBarrier, {-150.0f + i * 4, 0.5f, mid - 85});
        barrier.setTag(std::string(game::tag::kHardle));
    }

    // A car on a route round the square, stopping at each corner's signal.
    const Vec3 corners[] = {{-150, 0, mid - 60}, {-150, 0, mid + 70}, {-40, 0, mid + 70}, {-40, 0, mid - 60}};
    SceneObject& routeCar = b.object("Route Car");
    // Starts on the leg between the last corner and the first, facing west towards the first,
    // {-150, 0, 50}. The order of `corners` is the order of the waypoints, clockwise seen from
    // above.
    routeCar.transform().localPosition = {-100, 0, mid - 60};
    routeCar.transform().localRotation = Quat::euler(0, -90, 0);
    auto& rbox = routeCar.addComponent<rt::BoxCollider>();
    rbox.size = {1.9f, 1.5f, 4.2f};
    rbox.center = {0, 0.75f, 0};
    // Kinematic, so neither gravity nor a collision moves it and its path is left to the script.
    routeCar.addComponent<rt::Rigidbody>().isKinematic = true;
    shape(b, "Body", &routeCar, rt::meshes::box({1.9f, 1.5f, 4.2f}), Color::rgb(240, 200, 30), {0, 0.75f, 0},
          false);
    auto& route = routeCar.addComponent<game::WayPointsCSharp>();
    route.speedLimit = 8;
    // Left at the scene's origin, so a point's local position is also its place in the scene and
    // agrees with the corner trigger made from the same entry.
    SceneObject& points = b.object("Route Points");
    for (int i = 0; i < 4; ++i) {
        SceneObject& p = b.object("Point " + std::to_string(i + 1), &points);
        p.transform().localPosition = corners[i];
        route.waypoints.emplace_back(p);
        triggerBox(b, "Corner Signal " + std::to_string(i + 1), {6, 3, 6}, corners[i] + Vec3{0, 1.5f, 0},
                   game::tag::kSignal);
    }
    route.targetPoints = rt::Ref<SceneObject>(points);

    // A car that swings east while it crosses the signal zone, and is gone after a while.
    SceneObject& swinger = b.object("Signal Car");
    // Not rotated, so it faces north. The turning zone has the same x, and its near edge, at z 33,
    // is 18 m ahead of the car's middle.
    swinger.transform().localPosition = {-165, 0, mid - 95};
    auto& sbox = swinger.addComponent<rt::BoxCollider>();
    sbox.size = {1.9f, 1.5f, 4.2f};
    sbox.center = {0, 0.75f, 0};
    swinger.addComponent<rt::Rigidbody>().isKinematic = true;
    shape(b, "Body", &swinger, rt::meshes::box({1.9f, 1.5f, 4.2f}), Color::rgb(140, 40, 160), {0, 0.75f, 0},
          false);
    SceneObject& goal = b.object("Signal Car Goal");
    auto& taffic = swinger.addComponent<game::Taffic>();
    taffic.speed = 6;
    taffic.tempobj = rt::Ref<SceneObject>(goal);
    swinger.addComponent<game::DestroyTimerController>().destroyAfter = 45;
    triggerBox(b, "Turning Zone", {14, 3, 14}, {-165, 1.5f, mid - 70}, game::tag::kSignal);

    // Things that move on their own.
    SceneObject& mill =
        shape(b, "Windmill", nullptr, rt::meshes::box({1, 12, 1}), kConcrete, {-185, 6, mid + 20});
    mill.addComponent<rt::BoxCollider>().size = {1, 12, 1};
    // Placed 5 m above the mill's middle, the blades' centre is 11 m up, so their 10 m length
    // comes down to 6 m at its lowest. They are not static because they turn, while the mill
    // itself is.
    SceneObject& blades =
        shape(b, "Blades", &mill, rt::meshes::box({0.4f, 10, 0.6f}), Color::white(), {0, 5, 0.8f}, false);
    blades.transform().localRotation = Quat::axisAngle(Vec3::forward(), 90);
    // Turns only if the store holds a "Rotatespeed".
    shape(b, "Hub", &blades, rt::meshes::box({0.8f, 0.8f, 0.8f}), kConcrete, {}, false)
        .addComponent<game::rotate_me>();
    blades.addComponent<game::ObjectRotation1>().speed = 60;
    blades.getComponent<game::ObjectRotation1>()->z = true;
    // Sign and post are separate objects so that only the sign turns. The post ends at 7.5 m, just
    // where the underside of a 3 m box centred at 9 m begins.
    SceneObject& sign =
        shape(b, "Sign", nullptr, rt::meshes::box({3, 3, 3}), Color::rgb(220, 40, 60), {-95, 9, mid}, false);
    sign.addComponent<game::Rotate>().speed = 40;
    shape(b, "Sign Post", nullptr, rt::meshes::box({0.4f, 7.5f, 0.4f}), kConcrete, {-95, 3.75f, mid})
        .addComponent<rt::BoxCollider>()
        .size = {0.4f, 7.5f, 0.4f};
    SceneObject& blimp = shape(b, "Blimp", nullptr, rt::meshes::sphere(1, 16), Color::rgb(230, 230, 240),
                               {-200, 45, mid}, false);
    // Stretched along its own z axis and then turned to face west, so its length lies east to
    // west. Its middle is at 45 m, above the tallest building the city can draw, 42 m.
    blimp.transform().localScale = {4, 4, 12};
    blimp.transform().localRotation = Quat::euler(0, -90, 0);
    blimp.addComponent<game::move>().speed = 2;
}

// The table's order becomes the order of the children and of the numbers in their names. The first
// entry, at {50, 0, 110}, is the child(0) handed to the target camera, so reordering the table
// changes what that camera watches.
SceneObject& buildCheckpoints(rt::SceneBuilder& b) {
    SceneObject& parent = b.object("Checkpoints");
    // On the east-west streets the gates turn to face along x.
    const struct {
        Vec3 at;
        bool street;
    } gates[] = {{junction(0, 1) + Vec3{50, 0, 0}, true},   {junction(1, 1) + Vec3{0, 0, 55}, false},
                 {junction(1, 2) + Vec3{55, 0, 0}, true},   {junction(2, 2) + Vec3{0, 0, -55}, false},
                 {junction(2, 1) + Vec3{0, 0, -55}, false}, {junction(2, 0) + Vec3{-55, 0, 0}, true},
                 {junction(1, 0) + Vec3{-55, 0, 0}, true},  {junction(0, 0) + Vec3{0, 0, 55}, false},
                 {{-95, 0, kCityEnd / 2 + 70}, false},      {{-130, 0, kCityEnd / 2 - 20}, false}};
    int n = 0;
    for (const auto& g : gates) {
        SceneObject& cp = b.object("Checkpoint " + std::to_string(++n), &parent);
        // Raised by half the gate's 4 m height, so that it stands on the ground.
        cp.transform().localPosition = g.at + Vec3{0, 2, 0};
        // Unturned, the 8 m side lies along x and spans an avenue; a quarter turn lays it across a
        // street. Either way it passes the 7 m road by 0.5 m on both sides.
        if (g.street) cp.transform().localRotation = Quat::euler(0, 90, 0);
        cp.setTag(std::string(game::tag::kTarget));
        auto& c = cp.addComponent<rt::BoxCollider>();
        // The trigger is 3 m deep around a sheet only 0.1 m thick, so contact begins about 1.45 m
        // before the visible gate.
        c.size = {8, 4, 3};
        c.isTrigger = true;
        shape(b, "Gate", &cp, rt::meshes::box({8, 4, 0.1f}), kCheckpoint, {}, false);
    }
    return parent;
}

rt::VehicleController& buildAmbulance(rt::SceneBuilder& b, SceneObject& camera, SceneObject& checkpoints) {
    rt::VehicleLook look;
    look.body = Color::rgb(245, 245, 240);
    look.trim = Color::rgb(220, 40, 40);
    rt::VehicleController& vehicle = rt::makeVehicle(b, "Ambulance", look);
    SceneObject& car = vehicle.object();
    car.setTag(std::string(game::tag::kPlayer));
    // A quarter of the road's width, 1.75 m, south of its middle line is the centre of that lane:
    // z 108.25. The start at x -30 is on the square, 80 m before the first gate.
    car.transform().localPosition = {-30, 0, kCityEnd / 2 - kRoadWidth / 4};  // in the eastbound lane
    car.transform().localRotation = Quat::euler(0, 90, 0);
    auto& config = car.addComponent<game::VehicleCameraConfig>();
    // Ties the ambulance to the main camera; buildCameras sets that camera up without naming a
    // vehicle.
    config.camFollow = rt::Ref<SceneObject>(camera);
    car.addComponent<game::VehicleDamage>();

    // The light bar: red swaps with blue and amber twice a second.
    auto& bar = car.addComponent<game::LightScript>();
    const struct {
        const char* name;
        Color color;
        float x;
    } lamps[] = {{"Blue Lamp", Color::rgb(40, 90, 255), -0.6f},
                 {"Red Lamp", Color::rgb(255, 30, 30), 0.6f},
                 {"Amber Lamp", Color::rgb(255, 170, 20), 0}};
    for (const auto& l : lamps) {
        SceneObject& lamp =
            shape(b, l.name, &car, rt::meshes::box({0.5f, 0.2f, 0.3f}), l.color, {l.x, 2.42f, 1.6f}, false);
        lamp.getComponent<rt::MeshRenderer>()->material.emission = 1;
        // The sign of x picks the list, so exactly 0 is what marks the amber lamp. Moved off the
        // middle, it would join the blue or the red list.
        auto& list = l.x < 0 ? bar.LightArray : l.x > 0 ? bar.RedLightArray : bar.YellowLightArray;
        list.emplace_back(lamp);
    }

    // The guidance arrow over the roof, with a small trigger of its own that notices the checkpoints.
    SceneObject& arrow = b.object("Guide Arrow", &car);
    arrow.transform().localPosition = {0, 3.4f, 0};
    auto& sensor = arrow.addComponent<rt::SphereCollider>();
    // Centred 3.4 m up, the sensor covers heights from 1.9 to 4.9 m and overlaps the gates, which
    // stand from 0 to 4 m. With its centre above 5.5 m it would pass over them.
    sensor.radius = 1.5f;
    sensor.isTrigger = true;
    SceneObject& pointer =
        shape(b, "Arrow", &arrow, b.world().meshAssets().get("arrow"), Color::rgb(255, 214, 40), {}, false);
    pointer.getComponent<rt::MeshRenderer>()->material.emission = 0.45f;
    pointer.transform().localRotation = rt::Quat::euler(-25, 0, 0);  // its face to the chase camera
    // Tilt and scale are set on the child alone: the sensor keeps its 1.5 m radius, and turning
    // the arrow object leaves the pointer's tilt in place.
    pointer.transform().localScale = {1.3f, 1.3f, 1.3f};
    arrow.addComponent<game::ArrowScript>().targetObjects = rt::Ref<SceneObject>(checkpoints);
    return vehicle;
}

void buildCameras(rt::SceneBuilder& b, SceneObject& mainCamera, SceneObject& firstCheckpoint) {
    mainCamera.setTag("MainCamera");
    // 10 m west of the ambulance's start and 3 m up, which is behind it, as it faces east.
    mainCamera.transform().localPosition = {-40, 3, kCityEnd / 2};
    auto& cam = mainCamera.addComponent<rt::Camera>();
    cam.farClipPlane = 600;
    mainCamera.addComponent<rt::ChaseCamera>();

    // The high camera over the first checkpoint, placed lower by the scene's config. It draws nothing here;
    // the level's map view will.
    SceneObject& map = b.object("Target Camera");
    map.transform().localPosition = {0, 100, 0};
    map.addComponent<rt::Camera>().setEnabled(false);
    map.addComponent<game::SmoothFollowArrow>().tempObj = rt::Ref<SceneObject>(firstCheckpoint);
    auto& config = b.object("Target Camera Config").addComponent<game::TargetCamerConfig>();
    config.distance = 6;
    config.height = 90;

    SceneObject& sun = b.object("Sun");
    sun.transform().localRotation = Quat::euler(50, -30, 0);
    sun.addComponent<rt::DirectionalLight>();
}

void buildInterface(rt::SceneBuilder& b, rt::VehicleController& vehicle) {
    SceneObject& canvas = b.object("Canvas");
    canvas.addComponent<rt::Canvas>();
    canvas.addComponent<rt::RectTransform>().stretch();
    rt::makeDrivingControls(b, canvas);

    SceneObject& speed = b.object("Speed", &canvas);
    // The anchor's y is 0 at the top and 1 at the bottom, and offsets grow downwards: -50 from the
    // bottom lies above that edge, while the title's 34 lies below the top one.
    speed.addComponent<rt::RectTransform>().place({0.5f, 1}, {0, -50}, {260, 70});
    auto& label = speed.addComponent<rt::Text>();
    label.text = "0 km/h";
    label.fontSize = 44;
    label.bold = true;
    label.outlineWidth = 2.5f;  // read over the sky, the road or a white wall
    auto& meter = speed.addComponent<rt::Speedometer>();
    meter.vehicle = rt::Ref<rt::VehicleController>(vehicle);
    meter.label = rt::Ref<rt::Text>(label);

    SceneObject& title = b.object("Title", &canvas);
    title.addComponent<rt::RectTransform>().place({0.5f, 0}, {0, 34}, {700, 50});
    auto& t = title.addComponent<rt::Text>();
    t.text = "TEST DRIVE  -  arrows drive, space handbrake, C camera";
    t.fontSize = 24;
    t.outlineWidth = 1.5f;

    SceneObject& restart = b.object("Restart", &canvas);
    restart.addComponent<rt::RectTransform>().place({0, 0}, {90, 50}, {150, 64});
    auto& face = restart.addComponent<rt::Image>();
    face.color = Color::rgb(20, 24, 32, 170);
    auto& button = restart.addComponent<rt::Button>();
    button.targetGraphic = rt::Ref<rt::Image>(face);
    // The listener outlives this function, so it holds the world and not the builder, which is
    // sure to exist only during the build. A press loads this same scene anew, and the layout's
    // fixed seed brings back the same city.
    rt::World& world = b.world();
    button.addListener([&world] { world.scenes().load(kTestDriveScene); });
    SceneObject& caption = b.object("Label", &restart);
    caption.addComponent<rt::RectTransform>().stretch();
    caption.addComponent<rt::Text>().text = "RESTART";
}

}  // namespace

void buildTestDriveScene(rt::SceneBuilder& b) {
    buildGround(b);
    buildBlocks(b);
    buildTraffic(b);
    buildSquare(b);
    SceneObject& checkpoints = buildCheckpoints(b);
    // Made here so that two steps can share it: buildCameras puts the camera on it, then
    // buildAmbulance points the vehicle's config at it.
    SceneObject& camera = b.object("Main Camera");
    // The target camera watches the first checkpoint, as a level's watches its first target thing.
    buildCameras(b, camera, checkpoints.child(0));
    rt::VehicleController& vehicle = buildAmbulance(b, camera, checkpoints);
    buildInterface(b, vehicle);
}

}  // namespace content
