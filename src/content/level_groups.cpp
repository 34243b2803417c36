#include "content/level_groups.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/city_layout.h"
#include "content/level_route.h"
#include "content/world_kit.h"
#include "level/close_door.h"
#include "level/light_script.h"
#include "level/mission_things.h"
#include "level/route_path.h"
#include "level/tags.h"
#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/check.h"
#include "platform/mesh.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_object.h"
#include "platform/scenes.h"
#include "tutorial/play_animation.h"

namespace content {

namespace {

using rt::Color;
using rt::SceneObject;
using rt::Vec3;

constexpr int kTargets = 10;  // the guidance arrow counts ten gates
// Twenty levels make five slices, starting at 0, 4, 8, 12 and 16.
constexpr int kLevelsPerSlice = 4;
constexpr float kSpawnLift = 0.4f;  // a vehicle put at a spawn point drops onto its wheels
// The accident point lies flat between the road and a standing ambulance's origin, where the ray
// down from the origin meets it first.
constexpr float kAccidentPointY = city::kRoadY + 0.12f;
// The slab reaches from 0.04 to 0.20 m above the road. The ambulance's origin stands 0.33 m above
// it, so a ray going down starts outside the slab; a thicker slab could swallow the origin.
constexpr float kAccidentPointThickness = 0.16f;
constexpr float kBayHeight = 2.5f;  // below the guide arrow over the roof, so only the body stands in it

constexpr Color kMarkerRed = Color::rgb(255, 60, 50, 150);
constexpr Color kBayGreen = Color::rgb(60, 230, 110, 140);
constexpr Color kGate = Color::rgb(255, 214, 40, 170);
constexpr Color kMapRoute = Color::rgb(80, 200, 255);
constexpr Color kMapDone = Color::rgb(255, 90, 70);

// A level's frame at a point of its route: x to the kerb side, z along the route.
struct Frame {
    // Yaw 0 looks north along +z and 90 looks east along +x. Heading east, `right` is {0, 0, -1},
    // so a positive x in point() goes south, towards the kerb.
    Vec3 at, forward, right;
    float yaw;  // of `forward`, degrees
    Vec3 point(float x, float y, float z) const { return at + right * x + Vec3::up() * y + forward * z; }
};

Frame frameAt(const game::RoutePath& path, float distance) {
    Vec3 f = path.directionAt(distance);
    return {path.pointAt(distance), f, {f.z, 0, -f.x}, std::atan2(f.x, f.z) * rt::kRadToDeg};
}

class LevelBuilder {
public:
    LevelBuilder(WorldKit& kit, SceneObject& group, const game::RoutePath& path,
                 const city::Hospital& hospital)
        : kit_(kit), group_(group), path_(path), hospital_(hospital) {}

    void accidentScene(const Frame& a);
    void accidentMarker(const Frame& a, game::MissionRoute& route);
    game::CloseDoor& casualty(const Frame& a);
    SceneObject& sideCamera(const Frame& a);
    void wayToHospital(game::MissionRoute& route);
    SceneObject& guidance();

private:
    // Each thing takes its place in the group by what it is, so the group's order is the level's.
    SceneObject& thing(game::MissionThing which, const std::string& name, const Frame* placed = nullptr) {
        RT_CHECK(group_.childCount() == static_cast<int>(which),
                 "the level's mission object \"" + name + "\" is built out of its place");
        SceneObject& o = kit_.builder().object(name, &group_);
        if (placed) {
            o.transform().localPosition = placed->at;
            o.transform().localRotation = rt::Quat::axisAngle(Vec3::up(), placed->yaw);
        }
        return o;
    }
    SceneObject& glow(const std::string& name, SceneObject* parent, const rt::MeshPtr& mesh, Color c, Vec3 at,
                      Vec3 size) {
        // Not batched as scenery: the level switches these on and off.
        SceneObject& o = kit_.shape(name, parent, mesh, c, at, size, 0, false);
        auto* r = o.getComponent<rt::MeshRenderer>();
        r->material.emission = 0.8f;
        r->castShadows = false;
        return o;
    }
    SceneObject& onMap(SceneObject& o) {
        o.getComponent<rt::MeshRenderer>()->layer = map::kLayer;
        o.getComponent<rt::MeshRenderer>()->castShadows = false;
        return o;
    }
    SceneObject* mapLine(SceneObject& parent, float from, float to, Color color);

    WorldKit& kit_;
    SceneObject& group_;
    const game::RoutePath& path_;
    const city::Hospital& hospital_;
};

SceneObject* LevelBuilder::mapLine(SceneObject& parent, float from, float to, Color color) {
    std::vector<Vec3> line;
    for (size_t i = 0; i < path_.points.size(); ++i)
        if (path_.distances[i] >= from && path_.distances[i] <= to)
            line.push_back(path_.points[i] + Vec3::up() * map::kHeight);
    if (line.size() < 2) return nullptr;
    SceneObject& o = kit_.shape("Map Route", &parent, rt::meshes::ribbon(line, map::kRouteWidth), color, {},
                                Vec3::one(), 0, false);
    o.getComponent<rt::MeshRenderer>()->material.unlit = true;
    return &onMap(o);
}

// The follow target: the wreck against the kerb and a police car with its lights, never switched; the intro
// camera looks down on it.
void LevelBuilder::accidentScene(const Frame& a) {
    SceneObject& scene = thing(game::MissionThing::FollowTarget, "Accident Scene", &a);
    SceneObject& wreck =
        kit_.model("Wrecked Car", &scene, "car", Color::rgb(60, 90, 160), {4.3f, city::kKerbHeight, 6}, 28);
    wreck.transform().localRotation = rt::Quat::euler(0, 28, 6);
    kit_.box("Glass", &scene, {1.2f, 0.04f, 1.2f}, Color::rgb(200, 220, 230),
             {3.2f, city::kKerbHeight + 0.03f, 3.5f}, 15);
    SceneObject& police =
        kit_.model("Police Car", &scene, "car", Color::rgb(245, 245, 245), {4.3f, city::kKerbHeight, -11}, 0);
    auto& bar = police.addComponent<game::LightScript>();
    for (auto [x, colour] :
         {std::pair{-0.35f, Color::rgb(40, 90, 255)}, std::pair{0.35f, Color::rgb(255, 40, 40)}}) {
        SceneObject& lamp = kit_.box(x < 0 ? "Blue Lamp" : "Red Lamp", &police, {0.5f, 0.18f, 0.3f}, colour,
                                     {x, 1.62f, -0.2f}, 0, false);
        lamp.getComponent<rt::MeshRenderer>()->material.emission = 1;
        (x < 0 ? bar.LightArray : bar.RedLightArray).emplace_back(lamp);
    }
    for (float z : {1.0f, 4.0f, 8.5f, 12.0f}) {
        SceneObject& cone = kit_.shape("Cone", &scene, kit_.unitCylinder(), Color::rgb(255, 110, 20),
                                       {3.25f, city::kKerbHeight + 0.35f, z}, {0.35f, 0.7f, 0.35f});
        cone.setTag(std::string(game::tag::kHardle));
        auto& solid = cone.addComponent<rt::CapsuleCollider>();
        solid.radius = 0.5f;
        solid.height = 1;
    }
}

// The accident marker: the point the ambulance must drive over, its marker and beam, the way there on the
// map.
void LevelBuilder::accidentMarker(const Frame& a, game::MissionRoute& route) {
    SceneObject& marker = thing(game::MissionThing::AccidentMarker, "Accident Marker");
    kit_.trigger("AccidentPoint", &marker, {4, kAccidentPointThickness, 4}, {a.at.x, kAccidentPointY, a.at.z},
                 game::tag::kAccidentPoint, a.yaw);
    glow("Ring", &marker, kit_.unitCylinder(), kMarkerRed, {a.at.x, city::kRoadY + 0.03f, a.at.z},
         {4.4f, 0.04f, 4.4f});
    glow("Beam", &marker, kit_.unitCylinder(), Color::rgb(255, 70, 60, 70),
         {a.at.x, city::kRoadY + 15, a.at.z}, {1.4f, 30, 1.4f});
    route.casualty = marker;
    route.casualtyLine = mapLine(marker, 0, path_.accident, kMapRoute);
    onMap(glow("Map Casualty", &marker, kit_.unitBox(), kMapDone,
               {a.at.x, city::kRoadY + map::kHeight + 0.5f, a.at.z}, {9, 1, 9}));
}

// The pick-up camera: a camera beside the ambulance's rear that shows the casualty carried in.
SceneObject& LevelBuilder::sideCamera(const Frame& a) {
    SceneObject& cam = thing(game::MissionThing::PickUpCamera, "Side Camera");
    cam.transform().localPosition = a.point(7.5f, 2.6f, 0.5f);
    cam.transform().lookAt(a.point(0.4f, 1.0f, -2.6f));
    auto& c = cam.addComponent<rt::Camera>();
    c.depth = 2;
    c.fieldOfView = 52;
    c.cullingMask = map::kEverythingElse;
    cam.setActive(false);
    return cam;
}

// The pick-up scene: the casualty on a stretcher beside the open rear doors; once "Take 001" is stored it
// rolls to the doors, and its "PickDone" collider meeting the doors' zone clears it away.
game::CloseDoor& LevelBuilder::casualty(const Frame& a) {
    SceneObject& scene = thing(game::MissionThing::PickUpScene, "Casualty");
    rt::SceneBuilder& b = kit_.builder();
    Vec3 start = a.point(3.6f, city::kKerbHeight, -4.4f), doors = a.point(0, 0, -2.2f);
    Vec3 towards = (doors - start);
    towards.y = 0;
    towards = towards.normalized();
    SceneObject& stretcher = b.object("Stretcher", &scene);
    stretcher.setTag(std::string(game::tag::kPickDone));
    stretcher.transform().localPosition = start;
    stretcher.transform().localRotation =
        rt::Quat::axisAngle(Vec3::up(), std::atan2(-towards.z, towards.x) * rt::kRadToDeg);
    auto& zone = stretcher.addComponent<rt::BoxCollider>();
    zone.size = {2, 0.6f, 0.7f};
    zone.center = {0, 0.6f, 0};
    zone.isTrigger = true;
    auto& body = stretcher.addComponent<rt::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    kit_.box("Bed", &stretcher, {2, 0.12f, 0.66f}, Color::rgb(230, 232, 236), {0, 0.75f, 0}, 0, false);
    kit_.box("Frame", &stretcher, {1.8f, 0.7f, 0.08f}, Color::rgb(150, 150, 155), {0, 0.37f, 0}, 0, false);
    SceneObject& patient = b.object("Casualty", &stretcher);
    patient.transform().localPosition = {0, 0.9f, 0};
    kit_.box("Blanket", &patient, {1.5f, 0.2f, 0.56f}, Color::rgb(220, 80, 60), {0.15f, 0, 0}, 0, false);
    kit_.shape("Head", &patient, kit_.unitSphere(), Color::rgb(224, 176, 144), {-0.78f, 0.06f, 0},
               {0.28f, 0.28f, 0.28f}, 0, false);
    auto& clip = stretcher.addComponent<rt::Animation>();
    rt::AnimationClip take;
    take.name = std::string(game::Play_animation::kClip);
    take.length = 1;
    take.loop = true;
    take.tracks.push_back(
        {"Casualty", {{0, {0, 0.9f, 0}}, {0.5f, {0, 0.95f, 0}}, {1, {0, 0.9f, 0}}}, {}, {}});
    clip.addClip(std::move(take));
    stretcher.addComponent<game::Play_animation>();
    kit_.model("Paramedic", &scene, "person", Color::rgb(40, 160, 70),
               a.point(4.6f, city::kKerbHeight, -3.6f), a.yaw - 70, false);

    SceneObject& rear =
        kit_.trigger("Rear Doors", &scene, {1.8f, 1.6f, 1.6f}, a.point(0, 0.9f, -2.0f), "Untagged", a.yaw);
    auto& close = rear.addComponent<game::CloseDoor>();
    close.Streather = stretcher;
    scene.setActive(false);
    return close;
}

// The way to the hospital: switched on at the pick-up: the bay at the hospital (its only "endPosition"), its
// glow and beacon, the way there on the map.
void LevelBuilder::wayToHospital(game::MissionRoute& route) {
    SceneObject& way = thing(game::MissionThing::WayToHospital, "To Hospital");
    const Vec3& bay = hospital_.bay;
    float yaw = std::atan2(hospital_.bayDirection.x, hospital_.bayDirection.z) * rt::kRadToDeg;
    kit_.trigger("Hospital Bay", &way, {city::kBayWidth, kBayHeight, city::kBayLength},
                 {bay.x, city::kRoadY + kBayHeight / 2, bay.z}, game::tag::kEndPosition, yaw);
    SceneObject& floor =
        glow("Bay Glow", &way, kit_.unitBox(), kBayGreen, {bay.x, city::kRoadY + 0.03f, bay.z},
             {city::kBayWidth - 0.4f, 0.04f, city::kBayLength - 0.4f});
    floor.transform().localRotation = rt::Quat::axisAngle(Vec3::up(), yaw);
    glow("Beam", &way, kit_.unitCylinder(), Color::rgb(60, 230, 110, 70), {bay.x, city::kRoadY + 15, bay.z},
         {1.4f, 30, 1.4f});
    route.hospital = way;
    route.hospitalLine = mapLine(way, path_.accident, path_.length(), kMapRoute);
    onMap(glow("Map Hospital", &way, kit_.unitBox(), Color::rgb(60, 230, 110),
               {bay.x, city::kRoadY + map::kHeight + 0.5f, bay.z}, {9, 1, 9}));
    way.setActive(false);
}

// The guidance: on five seconds in: ten gates along the route, the last ones at the casualty and at the
// bay, that the guidance arrow counts as the ambulance passes through them.
SceneObject& LevelBuilder::guidance() {
    SceneObject& gates = thing(game::MissionThing::Guidance, "Guidance");
    float len = path_.length(), acc = path_.accident;
    int before =
        std::clamp(static_cast<int>(std::lround(kTargets * acc / std::max(len, 1.0f))), 1, kTargets - 1);
    int after = kTargets - before;
    for (int k = 0; k < kTargets; ++k) {
        float d = k < before
                      ? acc * static_cast<float>(k + 1) / static_cast<float>(before)
                      : acc + (len - acc) * static_cast<float>(k - before + 1) / static_cast<float>(after);
        Frame f = frameAt(path_, d);
        bool last = k + 1 == kTargets;
        Vec3 centre = last ? f.at : f.point(-city::kLaneWidth / 2, 0, 0);  // across the road, or on the bay
        SceneObject& gate =
            kit_.trigger("Target " + std::to_string(k + 1), &gates, {2 * city::kRoadHalfWidth, 6, 3},
                         centre + Vec3::up() * 3, game::tag::kTarget, f.yaw);
        glow("Gate", &gate, kit_.unitBox(), kGate, {0, 2.2f, 0}, {2 * city::kRoadHalfWidth, 0.35f, 0.35f});
        for (float x : {-city::kRoadHalfWidth, city::kRoadHalfWidth})
            glow("Post", &gate, kit_.unitBox(), kGate, {x, -0.6f, 0}, {0.25f, 5.6f, 0.25f});
    }
    gates.setActive(false);
    return gates;
}

void buildLevel(WorldKit& kit, const LevelEntry& level, int number, const rt::RoadNetwork& network,
                LevelObjects& out) {
    rt::SceneBuilder& b = kit.builder();
    game::RoutePath path = makeRoutePath(network, level);
    const city::Hospital& hospital = city::hospitals()[level.hospital];

    SceneObject& spawn = b.object("Spawn " + std::to_string(number), out.spawnPoint);
    Frame start = frameAt(path, 0);
    spawn.transform().localPosition = start.at + Vec3::up() * kSpawnLift;
    spawn.transform().localRotation = rt::Quat::axisAngle(Vec3::up(), start.yaw);

    SceneObject& group = b.object("Level " + std::to_string(number), out.parkingPoint);
    auto& route = group.addComponent<game::MissionRoute>();
    route.path = path;
    LevelBuilder things(kit, group, path, hospital);
    Frame a = frameAt(path, path.accident);
    things.accidentScene(a);
    things.accidentMarker(a, route);
    game::CloseDoor& doors = things.casualty(a);
    doors.SideCamera = things.sideCamera(a);
    things.wayToHospital(route);
    out.guidance.push_back(&things.guidance());
    group.setActive(false);  // the level setup switches on the chosen level's group
}

}  // namespace

void buildLevels(WorldKit& kit, const LevelTable& table, const rt::RoadNetwork& network,
                 LevelObjects& objects) {
    rt::SceneBuilder& b = kit.builder();
    // Both parents are made at once, before the first slice, since buildLevel hangs its objects
    // under them.
    objects.spawnPoint = &b.object("Spawn Points");
    objects.parkingPoint = &b.object("Parking Points");
    objects.guidance.clear();
    for (size_t first = 0; first < table.levels.size(); first += kLevelsPerSlice)
        b.step([&kit, &table, &network, &objects, first] {
            // The last slice may be short: ten levels would give slices of 4, 4 and 2.
            for (size_t i = first; i < std::min(first + kLevelsPerSlice, table.levels.size()); ++i)
                buildLevel(kit, table.levels[i], static_cast<int>(i) + 1, network, objects);
        });
}

std::vector<Vec3> levelPlaces(const LevelTable& table, const rt::RoadNetwork& network) {
    std::vector<Vec3> places;
    for (const LevelEntry& level : table.levels) {
        // The same call with the same inputs as in buildLevel, so these places match the groups
        // although they are wanted before any group is built.
        game::RoutePath path = makeRoutePath(network, level);
        places.push_back(path.pointAt(0));
        places.push_back(path.pointAt(path.accident));
        // The route's last point, at the hospital bay.
        places.push_back(path.points.back());
    }
    return places;
}

}  // namespace content
