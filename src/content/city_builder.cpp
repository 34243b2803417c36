/*
 * Lays out a whole city from a street grid and one seeded random generator. buildCity makes the
 * road network and the traffic component at once, then hands the scenery to the scene builder as a
 * series of steps that share one CityBuilder. The steps work down from blocks, strips and streets
 * to single objects, which the world kit or the scene builder creates. Blocks, outskirts and
 * street furniture draw from the same generator, so the order of the steps and of the draws inside
 * them decides how the city looks. The caller's keep-clear points affect only the street
 * furniture.
 */
#include "content/city_builder.h"

#include <cmath>
#include <random>
#include <string>

#include "content/city_layout.h"
#include "content/signal_lamps.h"
#include "content/world_kit.h"
#include "level/destroy_timer_controller.h"
#include "level/light_script.h"
#include "level/move.h"
#include "level/object_rotation1.h"
#include "level/rotate.h"
#include "level/rotate_me.h"
#include "level/tags.h"
#include "level/way_points_csharp.h"
#include "platform/mesh.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_object.h"
#include "platform/scenes.h"
#include "platform/drive/road_network.h"
#include "platform/drive/traffic_light.h"
#include "platform/drive/traffic_system.h"
#include "platform/world.h"

namespace content {

namespace {

using namespace city;
using rt::Color;
using rt::SceneObject;
using rt::Vec3;

constexpr uint32_t kLayoutSeed = 20261224;  // the same city every time
constexpr float kPavementY = kRoadY + kKerbHeight;
constexpr float kMarkY = kRoadY + 0.012f;
// With these limits the city is 690 m wide in x and centred on x = 300. The outskirts take their
// outer building line from the same four numbers, so moving one moves that wall of buildings and
// the edge of the asphalt together.
constexpr float kCityMin = -45, kCityMax = 645;  // x; the outer ring of buildings stands inside
constexpr float kCityMinZ = -45, kCityMaxZ = 545;
constexpr float kOuter = 300;  // the ground reaches this far beyond the city, into the fog

constexpr Color kAsphalt = Color::rgb(62, 64, 70);
constexpr Color kPavement = Color::rgb(172, 168, 160);
constexpr Color kGrass = Color::rgb(88, 140, 70);
constexpr Color kPath = Color::rgb(206, 192, 160);
constexpr Color kWater = Color::rgb(48, 104, 160, 210);
constexpr Color kConcrete = Color::rgb(176, 172, 164);
constexpr Color kPaint = Color::rgb(236, 236, 230);
constexpr Color kBayPaint = Color::rgb(250, 204, 40);
constexpr Color kRail = Color::rgb(90, 96, 104);
constexpr Color kAmber = Color::rgb(255, 170, 20);
constexpr Color kRoofPlant = Color::rgb(150, 152, 156);
constexpr rt::Vec2 kFacadeBay{4, 3.5f};  // metres of wall one repeat of a façade covers
// The calls to pick(8) in lots and outerRing index this table with a literal, so a colour added
// here is not drawn, and one removed is read past the end, until both calls change too. The same
// goes for kShirts and the pick(6) in person.
constexpr Color kBuildingColours[] = {Color::rgb(196, 176, 150), Color::rgb(150, 160, 176),
                                      Color::rgb(210, 200, 186), Color::rgb(170, 120, 100),
                                      Color::rgb(120, 130, 140), Color::rgb(226, 214, 190),
                                      Color::rgb(182, 150, 128), Color::rgb(140, 150, 130)};
constexpr Color kShirts[] = {Color::rgb(220, 60, 50), Color::rgb(60, 110, 200),  Color::rgb(240, 200, 60),
                             Color::rgb(80, 170, 90), Color::rgb(230, 230, 230), Color::rgb(150, 80, 170)};

// Holds what the build steps share: the kit, its scene builder, the keep-clear points and the
// generator. The kit and builder are held by reference, so both must outlive the last step that
// runs.
class CityBuilder {
public:
    CityBuilder(WorldKit& kit, std::shared_ptr<const std::vector<Vec3>> keepClear)
        : kit_(kit), b_(kit.builder()), keepClear_(std::move(keepClear)), rng_(kLayoutSeed) {}

    void ground();
    void markings(const rt::RoadNetwork& net);
    void blocks(int row);
    void outerRing();
    void river();
    void lights(rt::RoadNetwork& net);
    void furniture();
    void actors();

private:
    // Each call advances the shared generator. An extra draw, or one removed, changes whatever is
    // drawn after it, in this step and in later ones.
    float random(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    // Both ends of the integer range are included, so the result runs from 0 to n - 1 and n must
    // be at least 1. A test such as pick(3) == 0 holds about one time in three.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    // Distance is measured in plan and height is ignored. A point exactly at the radius counts as
    // clear, and an empty list leaves the whole city clear. The list pointer is dereferenced
    // without a test, so it must not be null.
    bool clearOf(Vec3 p, float radius) const {
        for (const Vec3& q : *keepClear_)
            if (std::hypot(p.x - q.x, p.z - q.z) < radius) return false;
        return true;
    }
    SceneObject& root(const std::string& name) { return b_.object(name); }
    void pavement(SceneObject& parent, Vec3 lo, Vec3 hi);
    void building(SceneObject& parent, Vec3 footprintCentre, Vec3 size, Color color);
    void lots(SceneObject& parent, Vec3 lo, Vec3 hi, int perSide, float minHeight, float maxHeight);
    void buildingsBlock(SceneObject& parent, int column, int row);
    void park(SceneObject& parent, int column, int row);
    void hospital(SceneObject& parent, const Hospital& h);
    void person(SceneObject& parent, Vec3 at, float yaw);
    void signalPost(SceneObject& parent, Vec3 centre, Vec3 arriving, rt::TrafficLight& light);
    void roadWorks(SceneObject& parent, Vec3 at, float yaw);
    void bin(SceneObject& parent, Vec3 at);
    void lamp(SceneObject& parent, Vec3 at, float yaw);

    WorldKit& kit_;
    rt::SceneBuilder& b_;
    std::shared_ptr<const std::vector<Vec3>> keepClear_;
    std::mt19937 rng_;
};

// Each bank is a slab 2 m thick with its top at kRoadY, with a thin asphalt sheet over the part
// inside the city limits. The river's channel is the space left between the two slabs.
void CityBuilder::ground() {
    SceneObject& ground = root("Ground");
    // Two banks of solid ground either side of the river's channel; the city's streets are their top.
    float south = kRiverSouthZ, north = kRiverNorthZ;
    // The ground runs 300 m past the city on both sides: 690 + 600 = 1290 m wide, centred on x =
    // 300.
    float wide = kCityMax - kCityMin + 2 * kOuter;
    float midX = (kCityMin + kCityMax) / 2;
    auto bank = [&](const char* name, float z0, float z1) {
        SceneObject& g =
            kit_.solid(name, &ground, {wide, 2, z1 - z0}, kGrass, {midX, kRoadY - 1, (z0 + z1) / 2});
        g.getComponent<rt::MeshRenderer>()->castShadows = false;
        // Cuts the asphalt off at the city limits while the grass carries on. The south bank
        // starts at z = -345, but its streets start at max(-345, -45) = -45.
        float c0 = std::max(z0, kCityMinZ), c1 = std::min(z1, kCityMaxZ);
        kit_.box(std::string(name) + " Streets", &ground, {kCityMax - kCityMin, 0.02f, c1 - c0}, kAsphalt,
                 {midX, kRoadY + 0.005f, (c0 + c1) / 2});
    };
    bank("South Bank", kCityMinZ - kOuter, south);
    bank("North Bank", north, kCityMaxZ + kOuter);
}

// Walks the lanes once and adds flat rectangles to a single mesh. Each lane gets its own stop
// line, while the centre dashes and the zebra crossings belong to the road and are drawn from one
// of its two directions.
void CityBuilder::markings(const rt::RoadNetwork& net) {
    // Every dash, stop line and crossing stripe of the city in one mesh: one object, one draw call.
    auto mesh = std::make_shared<rt::Mesh>();
    mesh->name = "road markings";
    // Adds one flat rectangle centred on the given point, with its length running in the direction
    // of along, which must be a horizontal unit vector. The height of the centre is ignored, since
    // the corners are placed at kMarkY.
    auto quad = [&](Vec3 centre, Vec3 along, float length, float width) {
        // A quarter turn in plan: along (0, 0, 1) gives side (1, 0, 0).
        Vec3 side{along.z, 0, -along.x};
        Vec3 a = along * (length / 2), s = side * (width / 2);
        // Taken before the corners are added, so it is the index of this rectangle's first corner.
        // The corners are pushed in order around the outline, which lets triangles 0-1-2 and 0-2-3
        // fill it.
        auto base = static_cast<uint32_t>(mesh->vertices.size());
        for (Vec3 corner : {centre - a + s, centre + a + s, centre + a - s, centre - a - s}) {
            mesh->vertices.push_back({corner.x, kMarkY, corner.z});
            mesh->normals.push_back(Vec3::up());
            mesh->uvs.push_back({0, 0});
        }
        // Both windings, so the stripe shows whichever way its corners ran.
        mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3, base,
                                                   base + 2, base + 1, base, base + 3, base + 2});
    };
    for (const rt::Lane& lane : net.lanes()) {
        // The driver's right: a lane heading towards +z has its right towards +x. Taking half a
        // lane width away from a point on the lane therefore lands on the middle of the road.
        Vec3 right{lane.direction.z, 0, -lane.direction.x};
        Vec3 edge = lane.end - right * (kLaneWidth / 2);  // the centre line, at this lane's stop line
        // The rectangle's length runs across the lane here, so kLaneWidth is how far the line
        // reaches from side to side and 0.45 is its thickness along the direction of travel.
        quad(lane.end - lane.direction * 0.3f, right, kLaneWidth, 0.45f);  // stop line
        // Of two opposite lanes, just the one from the lower node number to the higher goes on.
        // Without this the dashes and crossings would be laid twice in the same place.
        if (lane.from > lane.to) continue;                                 // one centre line per road
        // Dashes 3 m long start every 7 m, with d measured from the lane's start, and a dash must
        // end more than 1 m before the stop line. A lane 40 m long gets them at 2, 9, 16, 23 and
        // 30; one at 37 would end at 40 and is left out.
        for (float d = 2; d + 3 < lane.length - 1; d += 7)
            quad(edge - lane.direction * (lane.length - d - 1.5f), lane.direction, 3, 0.16f);
        // Zebra crossings just past each end of the road.
        for (Vec3 at : {lane.start - lane.direction * 2.5f, lane.end + lane.direction * 2.5f})
            for (float off = -kRoadHalfWidth + 0.8f; off < kRoadHalfWidth - 0.4f; off += 1.4f)
                quad(at - right * (kLaneWidth / 2) + right * off, lane.direction, 3, 0.7f);
    }
    // The vertices were written straight into the mesh, so its bounds have to be worked out after
    // the last rectangle is in.
    mesh->recalculateBounds();
    SceneObject& o = b_.object("Road Markings");
    o.addComponent<rt::MeshFilter>().mesh = mesh;
    auto& r = o.addComponent<rt::MeshRenderer>();
    r.material.color = kPaint;
    r.isStatic = true;
    r.castShadows = false;
}

// Lays a raised slab between two opposite corners, given in plan; their y is not used. The slab
// starts at kRoadY and its top is kPavementY, the level that buildings, people and lamps are
// placed on.
void CityBuilder::pavement(SceneObject& parent, Vec3 lo, Vec3 hi) {
    Vec3 size{hi.x - lo.x, kKerbHeight, hi.z - lo.z};
    // Callers may pass a strip that has shrunk to nothing or turned inside out, such as the piece
    // beside a hospital bay that reaches the block's corner. It is dropped here, so they need no
    // test of their own.
    if (size.x <= 0 || size.z <= 0) return;
    SceneObject& p = kit_.solid("Pavement", &parent, size, kPavement,
                                {(lo.x + hi.x) / 2, kRoadY + kKerbHeight / 2, (lo.z + hi.z) / 2});
    p.getComponent<rt::MeshRenderer>()->castShadows = false;
}

// Puts one building with its base on the pavement, centred in plan on the given point; the y of
// that point is ignored. It draws no random numbers, so changes to the façade or the roof leave
// the rest of the layout alone.
void CityBuilder::building(SceneObject& parent, Vec3 at, Vec3 size, Color color) {
    // The walls are the shared unit box with a façade of windows, a bay every 4 m and a floor every
    // 3.5 m; the style follows from where the building stands, so the city's random layout is untouched.
    SceneObject& body = kit_.solid("Building", &parent, size, color, {at.x, kPavementY + size.y / 2, at.z});
    // A whole number made from the position stands in for a random draw. At (40, 30) it is 280 +
    // 390 = 670: even, so a 40 m building gets facade_office; 670 % 3 is 1, so a 20 m one gets
    // facade_flats; 670 % 4 is 2, so the roof carries a plant room.
    auto spot = static_cast<unsigned>(std::lround(std::fabs(at.x * 7 + at.z * 13)));
    const char* style = size.y > 34 ? (spot % 2 ? "facade_tower" : "facade_office")
                                    : (spot % 3 ? "facade_flats" : "facade_office");
    rt::Material& walls = body.getComponent<rt::MeshRenderer>()->material;
    walls.texture = style;
    walls.tileSize = kFacadeBay;
    // A roof a shade darker inside the wall's rim, with a plant room or a water tank on most.
    float top = kPavementY + size.y;
    Color roof{color.r * 0.62f, color.g * 0.62f, color.b * 0.64f, 1};
    // The slab is 0.3 m thick and centred 0.05 m above the top of the walls, so it shows 0.2 m
    // above them and sinks 0.1 m inside. It is 0.4 m short of the wall on each side.
    kit_.box("Roof", &parent, {size.x - 0.8f, 0.3f, size.z - 0.8f}, roof, {at.x, top + 0.05f, at.z});
    // About a quarter of the positions keep a bare roof, and so does a building less than 8 m wide
    // or deep, which has little room for the plant.
    if (spot % 4 == 3 || size.x < 8 || size.z < 8) return;
    // A point on the roof, a fifth of the width to one side and towards low z. The pieces below
    // add half their own height to it so that they stand on the roof.
    Vec3 plant{at.x + (spot % 2 ? 1 : -1) * size.x * 0.2f, top, at.z - size.z * 0.15f};
    if (spot % 4 == 0) {
        kit_.shape("Water Tank", &parent, kit_.unitCylinder(), kRoofPlant, plant + Vec3{0, 1.6f, 0},
                   {3, 2.4f, 3});
        kit_.box("Tank Stand", &parent, {2.6f, 0.8f, 2.6f}, kRail, plant + Vec3{0, 0.4f, 0});
    } else {
        kit_.box("Plant Room", &parent, {size.x * 0.3f, 2.2f, size.z * 0.25f}, kRoofPlant,
                 plant + Vec3{0, 1.1f, 0});
        // The vent sits another fifth of the width towards +x. On the narrowest roof allowed, 8 m,
        // it can be 3.2 m from the middle and reach 3.8 m, still inside the wall at 4 m.
        kit_.box("Vent", &parent, {1.2f, 0.9f, 1.2f}, kRail,
                 plant + Vec3{size.x * 0.2f, 0.45f, size.z * 0.22f});
    }
}

// Lines the four edges of a rectangle with buildings, perSide to an edge, in the order low z, high
// x, high z, low x. Each lot draws its depth, then its height, then its colour, and that order is
// part of the layout.
void CityBuilder::lots(SceneObject& parent, Vec3 lo, Vec3 hi, int perSide, float minHeight, float maxHeight) {
    float spanX = hi.x - lo.x, spanZ = hi.z - lo.z;
    for (int side = 0; side < 4; ++side) {
        bool alongX = side % 2 == 0;
        float span = alongX ? spanX : spanZ;
        for (int k = 0; k < perSide; ++k) {
            // Each lot gets an equal share of the edge less 2 m, which leaves the gap between
            // neighbours. A 72 m edge with 3 lots gives widths of 22 m centred at 12, 36 and 60.
            float width = span / static_cast<float>(perSide) - 2;
            float along = (static_cast<float>(k) + 0.5f) * span / static_cast<float>(perSide);
            // The cap keeps a row at least 2 m short of the block's middle, so rows on opposite
            // edges stay 4 m apart even on a small block.
            float depth = std::min(random(14, 24), (alongX ? spanZ : spanX) / 2 - 2);
            float height = random(minHeight, maxHeight);
            Color color = kBuildingColours[pick(8)];
            Vec3 size = alongX ? Vec3{width, height, depth} : Vec3{depth, height, width};
            // Corner lots stand back where the side across from them already has a building.
            if (!alongX) size.z = std::min(size.z, span / static_cast<float>(perSide) - 2 * 24.0f / perSide);
            Vec3 c = side == 0   ? Vec3{lo.x + along, 0, lo.z + depth / 2}
                     : side == 1 ? Vec3{hi.x - depth / 2, 0, lo.z + along}
                     : side == 2 ? Vec3{lo.x + along, 0, hi.z - depth / 2}
                                 : Vec3{lo.x + depth / 2, 0, lo.z + along};
            // Slivers are dropped here, after their three numbers were drawn, so leaving one out
            // does not shift the draws of the lots that follow.
            if (size.z > 2 && size.x > 2) building(parent, c, size, color);
        }
    }
}

// Fills one block with a pavement and a ring of lots. The pavement spreads kPavementWidth beyond
// the area that blockArea gives, while the buildings stay inside that area.
void CityBuilder::buildingsBlock(SceneObject& parent, int column, int row) {
    Vec3 lo, hi;
    blockArea(column, row, lo, hi);
    pavement(parent, lo - Vec3{kPavementWidth, 0, kPavementWidth},
             hi + Vec3{kPavementWidth, 0, kPavementWidth});
    // Taller towards the middle of the city.
    float centre = 1 - std::hypot(static_cast<float>(column) - 2.5f, static_cast<float>(row) - 2.5f) / 4.5f;
    // The height limit falls from 48 m at the middle of the grid to 22 m at 4.5 blocks away and
    // stays there, above the 10 m minimum. Column 2, row 2 gives 1 - 0.707 / 4.5 = 0.84, so about
    // 44 m; column 0, row 0 gives about 27.6 m.
    lots(parent, lo, hi, 3, 10, 22 + 26 * std::max(centre, 0.0f));
}

void CityBuilder::park(SceneObject& parent, int column, int row) {
    Vec3 lo, hi;
    blockArea(column, row, lo, hi);
    pavement(parent, lo - Vec3{kPavementWidth, 0, kPavementWidth},
             hi + Vec3{kPavementWidth, 0, kPavementWidth});
    Vec3 mid = (lo + hi) * 0.5f;
    // The x size is used for both directions of the lawn and the paths, so the park relies on
    // blocks being square.
    float side = hi.x - lo.x;
    SceneObject& lawn =
        kit_.box("Lawn", &parent, {side, 0.06f, side}, kGrass, {mid.x, kPavementY + 0.03f, mid.z});
    lawn.getComponent<rt::MeshRenderer>()->castShadows = false;
    // The paths top out 2 cm above the lawn, 0.08 against 0.06, so the grass under them does not
    // show through.
    kit_.box("Path", &parent, {side, 0.08f, 4}, kPath, {mid.x, kPavementY + 0.04f, mid.z});
    kit_.box("Path", &parent, {4, 0.08f, side}, kPath, {mid.x, kPavementY + 0.04f, mid.z});
    SceneObject& fountain = kit_.shape("Fountain", &parent, kit_.unitCylinder(), kConcrete,
                                       {mid.x, kPavementY + 0.4f, mid.z}, {9, 0.8f, 9});
    fountain.addComponent<rt::CapsuleCollider>().radius = 0.5f;  // scaled with its object
    kit_.shape("Fountain Water", &parent, kit_.unitCylinder(), kWater, {mid.x, kPavementY + 0.75f, mid.z},
               {8, 0.1f, 8});
    // These are 26 attempts, not 26 trees. An attempt that falls near a path is given up rather
    // than repeated, and it also skips the draws for turn and size.
    for (int i = 0; i < 26; ++i) {
        Vec3 at{random(lo.x + 3, hi.x - 3), kPavementY, random(lo.z + 3, hi.z - 3)};
        // Keeps a cross 10 m wide free of trunks. That covers the 4 m paths with 3 m to spare on
        // each side, and also the fountain, whose radius is 4.5 m.
        if (std::fabs(at.x - mid.x) < 5 || std::fabs(at.z - mid.z) < 5) continue;  // off the paths
        SceneObject& tree = kit_.model("Tree", &parent, "tree", Color::white(), at, random(0, 360));
        float grow = random(0.9f, 1.6f);
        tree.transform().localScale = {grow, grow, grow};
        // The trunk's sizes are in the tree's own units and grow with its scale: at 1.6 the radius
        // becomes 0.4 m. The centre at half the height puts the foot of the capsule on the ground.
        auto& trunk = tree.addComponent<rt::CapsuleCollider>();
        trunk.radius = 0.25f;
        trunk.height = 3;
        trunk.center = {0, 1.5f, 0};
    }
}

void CityBuilder::hospital(SceneObject& parent, const Hospital& h) {
    Vec3 lo, hi;
    blockArea(h.block.column, h.block.row, lo, hi);
    Vec3 outerLo = lo - Vec3{kPavementWidth, 0, kPavementWidth},
         outerHi = hi + Vec3{kPavementWidth, 0, kPavementWidth};
    // The pavement leaves the lay-by at road level in front of the door.
    float bayHalf = kBayLength / 2 + 3;
    bool bayOnSouth = h.bay.z < lo.z;
    float bayLine = bayOnSouth ? lo.z : hi.z;
    // Three slabs leave the gap: a large one covering the block except the strip on the bay's
    // side, then the parts of that strip to the left and right of the bay. The gap is the bay's
    // length plus 3 m at each end.
    if (bayOnSouth) {
        pavement(parent, {outerLo.x, 0, lo.z}, outerHi);
        pavement(parent, outerLo, {h.bay.x - bayHalf, 0, lo.z});
        pavement(parent, {h.bay.x + bayHalf, 0, outerLo.z}, {outerHi.x, 0, lo.z});
    } else {
        pavement(parent, outerLo, {outerHi.x, 0, hi.z});
        pavement(parent, {outerLo.x, 0, hi.z}, {h.bay.x - bayHalf, 0, outerHi.z});
        pavement(parent, {h.bay.x + bayHalf, 0, hi.z}, outerHi);
    }
    Vec3 mid = (lo + hi) * 0.5f;
    float toDoor = bayOnSouth ? -1.0f : 1.0f;  // from the block's middle towards the bay
    // The main building is shifted 8 m towards the bay and is 26 m deep, so its back wall is 5 m
    // behind the middle. The rear wing begins 12 m behind it, which leaves 7 m between the two.
    Vec3 main{mid.x, 0, mid.z + toDoor * 8};
    building(parent, main, {60, 26, 26}, Color::rgb(236, 238, 240));
    building(parent, {mid.x, 0, mid.z - toDoor * 24}, {30, 16, 24}, Color::rgb(224, 228, 232));
    // A red cross on the front, a helipad on the roof, a sign that turns.
    float front = main.z + toDoor * 13.1f;
    kit_.box("Cross", &parent, {6, 1.8f, 0.3f}, Color::rgb(214, 30, 36), {mid.x, kPavementY + 20, front});
    kit_.box("Cross", &parent, {1.8f, 6, 0.3f}, Color::rgb(214, 30, 36), {mid.x, kPavementY + 20, front});
    kit_.shape("Helipad", &parent, kit_.unitCylinder(), Color::rgb(60, 150, 80),
               {mid.x + 15, kPavementY + 26.7f, main.z}, {14, 0.2f, 14});
    SceneObject& sign = kit_.box("Hospital Sign", &parent, {8, 3, 0.5f}, Color::rgb(30, 90, 200),
                                 {mid.x - 18, kPavementY + 29, main.z}, 0, false);
    sign.addComponent<game::Rotate>().speed = 30;
    // The canopy over the bay, on posts along the back of the lay-by.
    float canopyZ = bayLine + toDoor * 1.5f;
    // The roof is as wide as the gap in the pavement and reaches from 4 m on the building's side
    // of the block edge to 2 m on the road's side. The posts, 1.5 m out, are therefore under its
    // outer rim.
    kit_.box("Canopy", &parent, {kBayLength + 6, 0.35f, 6}, Color::rgb(240, 240, 240),
             {h.bay.x, kPavementY + 4.6f, bayLine - toDoor * 1.0f});
    for (float x : {-kBayLength / 2 - 2.5f, kBayLength / 2 + 2.5f})
        kit_.solid("Canopy Post", &parent, {0.35f, 4.6f, 0.35f}, kConcrete,
                   {h.bay.x + x, kPavementY + 2.3f, canopyZ});
    // The bay's markings: a yellow frame and a cross.
    Vec3 c = h.bay;
    for (float x : {-kBayLength / 2, kBayLength / 2})
        kit_.box("Bay Line", &parent, {0.25f, 0.02f, kBayWidth}, kBayPaint, {c.x + x, kMarkY, c.z});
    for (float z : {-kBayWidth / 2, kBayWidth / 2})
        kit_.box("Bay Line", &parent, {kBayLength, 0.02f, 0.25f}, kBayPaint, {c.x, kMarkY, c.z + z});
    kit_.box("Bay Cross", &parent, {3, 0.02f, 0.8f}, Color::rgb(214, 30, 36), {c.x, kMarkY + 0.002f, c.z});
    kit_.box("Bay Cross", &parent, {0.8f, 0.02f, 3}, Color::rgb(214, 30, 36), {c.x, kMarkY + 0.002f, c.z});
}

// Builds one row of blocks under a parent of its own. Blocks lie between neighbouring columns of
// junctions, so there is one fewer of them than there are columns.
void CityBuilder::blocks(int row) {
    SceneObject& parent = root("Blocks " + std::to_string(row + 1));
    for (int column = 0; column + 1 < kColumns; ++column) {
        switch (blockUse(column, row)) {
            case BlockUse::Buildings:
                buildingsBlock(parent, column, row);
                break;
            case BlockUse::Park:
                park(parent, column, row);
                break;
            case BlockUse::Hospital:
                // The grid says only that a hospital stands here; its bay comes from the matching
                // entry in hospitals(). A block marked Hospital with no entry stays empty.
                for (const Hospital& h : hospitals())
                    if (h.block == Junction{column, row}) hospital(parent, h);
                break;
            // Nothing is placed here because river() lays the water, the promenades and the
            // bridges across the full width in one go.
            case BlockUse::River:
                break;
        }
    }
}

// Closes off the view at the city's edge. Each strip is a pavement along the outer street with a
// row of buildings filling the space from there to the city limit.
void CityBuilder::outerRing() {
    SceneObject& parent = root("Outskirts");
    float x0 = -kRoadHalfWidth, x1 = (kColumns - 1) * kBlock + kRoadHalfWidth;
    float z0 = -kRoadHalfWidth, z1 = (kRows - 1) * kBlock + kRoadHalfWidth;
    float p = kPavementWidth;
    // The pavement on the far side of the city's edge streets, then a wall of buildings; the river
    // leaves the city through gaps on the east and west.
    auto strip = [&](Vec3 lo, Vec3 hi, bool alongX) {
        pavement(parent, lo, hi);
        // The strip's own position tells which edge of the city it is on: one that starts below z0
        // or x0 has its buildings on the low side, otherwise they go on the high side.
        Vec3 blo =
            alongX ? Vec3{lo.x, 0, lo.z < z0 ? kCityMinZ : hi.z} : Vec3{lo.x < x0 ? kCityMin : hi.x, 0, lo.z};
        Vec3 bhi =
            alongX ? Vec3{hi.x, 0, lo.z < z0 ? lo.z : kCityMaxZ} : Vec3{lo.x < x0 ? lo.x : kCityMax, 0, hi.z};
        float span = alongX ? bhi.x - blo.x : bhi.z - blo.z;
        // One building for each full 28 m, and at least one. A 100 m run gives 3 slots of 33.3 m,
        // each holding a building 31.3 m wide, so the 2 m gaps stay the same and the buildings
        // stretch.
        int n = std::max(1, static_cast<int>(span / 28));
        for (int k = 0; k < n; ++k) {
            float a = (static_cast<float>(k) + 0.5f) * span / static_cast<float>(n);
            float w = span / static_cast<float>(n) - 2;
            Vec3 c =
                alongX ? Vec3{blo.x + a, 0, (blo.z + bhi.z) / 2} : Vec3{(blo.x + bhi.x) / 2, 0, blo.z + a};
            Vec3 size = alongX ? Vec3{w, random(12, 30), bhi.z - blo.z - 4}
                               : Vec3{bhi.x - blo.x - 4, random(12, 30), w};
            building(parent, c, size, kBuildingColours[pick(8)]);
        }
    };
    // The strips along x run 30 m past the side pavements so that the corners of the city are
    // closed as well.
    strip({x0 - p - 30, 0, z0 - p}, {x1 + p + 30, 0, z0}, true);
    strip({x0 - p - 30, 0, z1}, {x1 + p + 30, 0, z1 + p}, true);
    // The two sides along z are built in separate runs, up to the south bank and on from the north
    // bank, which leaves the river's width open.
    for (auto [lo, hi] : {std::pair{z0, kRiverSouthZ}, std::pair{kRiverNorthZ, z1}}) {
        strip({x0 - p, 0, lo}, {x0, 0, hi}, false);
        strip({x1, 0, lo}, {x1 + p, 0, hi}, false);
    }
}

// Builds the channel between the two banks and what crosses or borders it. The trigger reaches
// from the bed to 0.6 m above the surface and stops half a metre short of each bank, so something
// standing at the edge is not yet in the water.
void CityBuilder::river() {
    SceneObject& parent = root("River");
    float wide = kCityMax - kCityMin + 2 * kOuter, midX = (kCityMin + kCityMax) / 2;
    float width = kRiverNorthZ - kRiverSouthZ, midZ = (kRiverSouthZ + kRiverNorthZ) / 2;
    SceneObject& bed = kit_.solid("River Bed", &parent, {wide, 2, width}, Color::rgb(70, 80, 70),
                                  {midX, kRiverBedY - 1, midZ});
    // The bed carries the same tag as the trigger above it, so contact with either one reads as
    // water.
    bed.setTag(std::string(game::tag::kWater));
    kit_.box("Water Surface", &parent, {wide, 0.1f, width}, kWater, {midX, kWaterY, midZ});
    // Whatever drops into the channel is in the water.
    kit_.trigger("River Water", &parent, {wide, kWaterY - kRiverBedY + 0.6f, width - 1},
                 {midX, (kRiverBedY + kWaterY) / 2 + 0.3f, midZ}, game::tag::kWater);
    // The promenades along both banks, with railings at the water's edge but for a few slipways.
    float south0 = (kRiverSouthRow)*kBlock + kRoadHalfWidth,
          north1 = (kRiverSouthRow + 1) * kBlock - kRoadHalfWidth;
    // Lays one bank's pavement and its railing. The pavement is interrupted by the bridge roads;
    // the railing is interrupted by the bridges and also by the slipways, whose x positions come
    // in gaps.
    auto promenade = [&](float z0, float z1, float railZ, std::initializer_list<float> gaps) {
        float x = -kRoadHalfWidth - kPavementWidth;
        // Runs one step past the last column on purpose: that extra pass lays the stretch from the
        // last bridge to the eastern edge. Columns without a bridge are skipped, so the stretch
        // carries on through them.
        for (int column = 0; column <= kColumns; ++column) {
            float next = column < kColumns ? static_cast<float>(column) * kBlock -
                                                 (isBridgeColumn(column) ? kRoadHalfWidth : 0)
                                           : (kColumns - 1) * kBlock + kRoadHalfWidth + kPavementWidth;
            if (column < kColumns && !isBridgeColumn(column)) continue;
            pavement(parent, {x, 0, z0}, {next, 0, z1});
            x = static_cast<float>(column) * kBlock + kRoadHalfWidth;
        }
        float railFrom = -kRoadHalfWidth - kPavementWidth,
              railTo = (kColumns - 1) * kBlock + kRoadHalfWidth + kPavementWidth;
        // The openings in the railing as pairs of start and end in x: 7 m to each side of a
        // bridge's centre and 6 m to each side of a slipway's. A slipway at 50 opens 44 to 56.
        std::vector<std::pair<float, float>> open;
        for (int column = 0; column < kColumns; ++column)
            if (isBridgeColumn(column)) open.push_back({column * kBlock - 7, column * kBlock + 7});
        for (float g : gaps) open.push_back({g - 6, g + 6});
        // The sweep below moves in one direction only, so the openings must be in order of their
        // start.
        std::sort(open.begin(), open.end());
        float at = railFrom;
        for (auto [a, b] : open) {
            if (a > at)
                kit_.solid("Railing", &parent, {a - at, 1.0f, 0.25f}, kRail,
                           {(a + at) / 2, kPavementY + 0.5f, railZ});
            // Taking the larger end handles openings that overlap. With 93 to 107 and 100 to 112,
            // the railing stops at 93, the second opening adds no piece, and it starts again at
            // 112.
            at = std::max(at, b);
        }
        if (railTo > at)
            kit_.solid("Railing", &parent, {railTo - at, 1.0f, 0.25f}, kRail,
                       {(railTo + at) / 2, kPavementY + 0.5f, railZ});
    };
    promenade(south0, kRiverSouthZ, kRiverSouthZ - 0.3f, {50, 250, 450});
    promenade(kRiverNorthZ, north1, kRiverNorthZ + 0.3f, {150, 350, 550});
    // The bridges: a deck at road level over the water, a footway and a railing each side, two piers.
    for (int column = 0; column < kColumns; ++column) {
        if (!isBridgeColumn(column)) continue;
        float x = static_cast<float>(column) * kBlock;
        // The deck is centred half its thickness below kRoadY, which brings its top level with the
        // road. It is 2 m longer than the river is wide, so it rests 1 m on each bank.
        kit_.solid("Bridge " + junctionName({column, kRiverSouthRow}), &parent,
                   {2 * kRoadHalfWidth, 1.2f, width + 2}, kAsphalt, {x, kRoadY - 0.6f, midZ});
        for (float side : {-1.0f, 1.0f}) {
            // Thicker than the deck by 0.15 m and raised by half of that, so the undersides line
            // up and the footway stands 0.15 m above the road.
            kit_.solid("Footway", &parent, {2.2f, 1.35f, width + 2}, kConcrete,
                       {x + side * (kRoadHalfWidth + 1.1f), kRoadY - 0.6f + 0.075f, midZ});
            kit_.solid("Bridge Railing", &parent, {0.3f, 1.1f, width + 2}, kRail,
                       {x + side * (kRoadHalfWidth + 2.1f), kPavementY + 0.55f, midZ});
            // Lowered by 0.6 m: the top ends inside the deck and the foot goes 0.6 m into the bed,
            // so neither end shows a gap.
            kit_.box("Pier", &parent, {3, kRoadY - kRiverBedY, 3}, kConcrete,
                     {x + side * 3, (kRoadY + kRiverBedY) / 2 - 0.6f, midZ});
        }
    }
}

// Sets up the signal for one arriving lane, where arriving is the unit direction of travel. The
// post stands on the driver's right, before the junction. Its 3.5 is the same figure that
// buildCity sets as the stop line setback, so a change to one calls for a look at the other.
void CityBuilder::signalPost(SceneObject& parent, Vec3 centre, Vec3 arriving, rt::TrafficLight& light) {
    Vec3 right{arriving.z, 0, -arriving.x};
    Vec3 at = centre - arriving * (kRoadHalfWidth + 3.5f) + right * (kRoadHalfWidth + 1.2f);
    SceneObject& post = kit_.box("Signal Post", &parent, {0.25f, 4.5f, 0.25f}, Color::rgb(40, 40, 44),
                                 {at.x, kPavementY + 2.25f, at.z});
    post.addComponent<rt::BoxCollider>();
    // The head belongs to the junction and not to the post, because the post is a box scaled to
    // its size and would stretch whatever hung from it.
    SceneObject& head = b_.object("Head", &parent);
    head.transform().localPosition = {at.x, kPavementY + 4.2f, at.z};
    // Turned against the direction of travel, so the head's front faces the drivers coming up to
    // it.
    head.transform().localRotation = rt::Quat::lookRotation(-arriving);
    kit_.box("Housing", &head, {0.5f, 1.4f, 0.4f}, Color::rgb(25, 25, 28), {}, 0, false);
    // signalLamps supplies the name, colour and height of a lamp, and this callback makes the box
    // for it. The housing's front is at 0.2, so lamps centred at 0.21 show through it by a few
    // centimetres.
    signalLamps(light, arriving, [&](const char* name, Color color, float height) -> SceneObject& {
        return kit_.box(name, &head, {0.3f, 0.3f, 0.05f}, color, {0, height, 0.21f}, 0, false);
    });
}

void CityBuilder::lights(rt::RoadNetwork& net) {
    SceneObject& parent = root("Traffic Lights");
    for (int node = 0; node < static_cast<int>(net.nodes().size()); ++node) {
        if (net.nodes()[node].incoming.size() < 3) continue;  // bends keep no lights
        // Turns the node number back into column and row, which holds only while the network's
        // nodes are numbered row by row, kColumns to a row.
        SceneObject& j = b_.object("Junction " + junctionName({node % kColumns, node / kColumns}), &parent);
        auto& light = j.addComponent<rt::TrafficLight>();
        light.network = rt::Ref<rt::RoadNetwork>(net);
        light.node = node;
        // Gives neighbouring junctions different starting points, 5 apart: node 3 gets 15.
        // Otherwise the whole city would be given the same offset.
        light.offset = 5.0f * static_cast<float>(node);
        for (int lane : net.nodes()[node].incoming)
            signalPost(j, net.nodes()[node].position, net.lanes()[lane].direction, light);
    }
}

// Places a person with their feet on the pavement, whatever height is passed in. The shirt is
// drawn here, after the caller has drawn the yaw.
void CityBuilder::person(SceneObject& parent, Vec3 at, float yaw) {
    SceneObject& p = kit_.model("Person", &parent, "person", kShirts[pick(6)], {at.x, kPavementY, at.z}, yaw);
    p.setTag(std::string(game::tag::kMen));
    auto& body = p.addComponent<rt::CapsuleCollider>();
    body.radius = 0.3f;
    body.height = 1.75f;
    body.center = {0, 0.88f, 0};
}

void CityBuilder::bin(SceneObject& parent, Vec3 at) {
    // On the gutter: a driver hugging the kerb runs it over, and the ray under the ambulance finds it.
    SceneObject& can = b_.object("Trash Can", &parent);
    can.transform().localPosition = {at.x, kRoadY, at.z};
    kit_.shape("Can", &can, kit_.unitCylinder(), Color::rgb(40, 110, 60), {0, 0.5f, 0}, {0.7f, 1.0f, 0.7f}, 0,
               false);
    kit_.shape("Lid", &can, kit_.unitCylinder(), Color::rgb(30, 80, 45), {0, 1.03f, 0}, {0.78f, 0.08f, 0.78f},
               0, false);
    // The trigger is about three times as wide as the can, so a wheel passing close by counts too.
    // It is low, from 0.03 to 0.17 m above the road.
    kit_.trigger("Footprint", &can, {2.2f, 0.14f, 2.2f}, {0, 0.1f, 0}, game::tag::kTrashCan);
}

void CityBuilder::lamp(SceneObject& parent, Vec3 at, float yaw) {
    kit_.solid("Lamp Post", &parent, {0.18f, 6, 0.18f}, Color::rgb(60, 62, 66), {at.x, kPavementY + 3, at.z});
    SceneObject& head = kit_.box("Lamp", &parent, {0.5f, 0.2f, 1.2f}, Color::rgb(255, 240, 200),
                                 {at.x, kPavementY + 6, at.z}, yaw);
    // The lamp only looks lit: the glow comes from its material, and no light source is added
    // here.
    head.getComponent<rt::MeshRenderer>()->material.emission = 0.6f;
}

void CityBuilder::roadWorks(SceneObject& parent, Vec3 at, float yaw) {
    // Barriers on the pavement with an amber lamp that blinks: bumping them only shakes the phone.
    SceneObject& site = b_.object("Road Works", &parent);
    site.transform().localPosition = {at.x, kPavementY, at.z};
    site.transform().localRotation = rt::Quat::axisAngle(Vec3::up(), yaw);
    // The barriers and lamps are placed in the site's own frame, so the site's yaw turns the whole
    // row. The middle lamp goes into one of the script's arrays and the outer two into the other;
    // all three are amber, whatever the arrays are called.
    auto& blink = site.addComponent<game::LightScript>();
    for (float x : {-2.6f, 0.0f, 2.6f}) {
        SceneObject& barrier =
            kit_.solid("Barrier", &site, {2.4f, 1, 0.3f}, Color::rgb(236, 120, 30), {x, 0.5f, 0});
        barrier.setTag(std::string(game::tag::kHardle));
        SceneObject& l = kit_.box("Lamp", &site, {0.25f, 0.25f, 0.25f}, kAmber, {x, 1.15f, 0}, 0, false);
        l.getComponent<rt::MeshRenderer>()->material.emission = 1;
        (x == 0 ? blink.RedLightArray : blink.YellowLightArray).emplace_back(l);
    }
}

// Goes over the junctions and dresses each with people at two opposite corners, then the street
// leading east from it with lamps and bins. It runs after the blocks and the outskirts, so a
// change in the keep-clear points cannot move a building or a tree.
void CityBuilder::furniture() {
    SceneObject& parent = root("Street Furniture");
    SceneObject& people = root("People");
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            Vec3 j = junctionPosition({column, row});
            // People wait at the corners of the crossings, clear of the levels' own places.
            for (auto [dx, dz] : {std::pair{1, 1}, std::pair{-1, -1}}) {
                Vec3 at = j + Vec3{dx * (kRoadHalfWidth + 1.6f), 0, dz * (kRoadHalfWidth + 2.5f)};
                // The block that this corner touches, needed to leave out corners off the grid or
                // on the river. At column 2, row 3 the (1, 1) corner belongs to block (2, 3) and
                // the (-1, -1) corner to block (1, 2).
                Junction blockOf{column - (dx < 0), row - (dz < 0)};
                if (!onGrid(blockOf) || blockUse(blockOf.column, blockOf.row) == BlockUse::River) continue;
                // The draw comes first, so it is made whether or not the place is clear. About a
                // third of the corners stay empty even where nothing is in the way.
                if (pick(3) == 0 || !clearOf(at, 18)) continue;
                person(people, at, random(0, 360));
            }
            // Along each street east of here: lamps on both pavements, a bin in the gutter now and then.
            Junction east{column + 1, row};
            if (!hasRoad({column, row}, east)) continue;
            for (float side : {-1.0f, 1.0f}) {
                for (float x : {25.0f, 75.0f})
                    lamp(parent, j + Vec3{x, 0, side * (kRoadHalfWidth + 0.6f)}, side > 0 ? 0.0f : 180.0f);
                // The place is drawn before the bin is decided on, and placing a bin draws nothing
                // more, so a bin refused for lack of room leaves the later draws unchanged.
                Vec3 can = j + Vec3{random(30, 70), 0, side * (kRoadHalfWidth - 0.6f)};
                if (pick(3) == 0 && clearOf(can, 25)) bin(parent, can);
            }
        }
    // On the pavement, 1.4 m in from the kerb: beside a street (z on the grid) or an avenue (x on it),
    // the barriers running along it.
    constexpr float kFromCentre = kRoadHalfWidth + 1.4f;
    const Vec3 works[] = {{150, 0, kFromCentre},
                          {400 + kFromCentre, 0, 395},
                          {200 - kFromCentre, 0, 460},
                          {560, 0, 200 + kFromCentre}};
    // std::remainder gives the signed distance from x to the nearest multiple of kBlock. Within 10
    // m of one the site is beside an avenue and is turned by 90 degrees; elsewhere it follows a
    // street along x.
    for (const Vec3& w : works)
        if (clearOf(w, 20))
            roadWorks(parent, {w.x, 0, w.z}, std::fabs(std::remainder(w.x, kBlock)) < 10 ? 90.0f : 0.0f);
}

void CityBuilder::actors() {
    SceneObject& parent = root("City Life");
    // A delivery cart on a loop through the middle park, stopping at each corner's signal.
    Vec3 lo, hi;
    blockArea(1, 1, lo, hi);
    // Listed in the order the cart visits them, 8 m in from the block's edges: up the low-x side,
    // across, down the high-x side and back.
    const Vec3 corners[] = {{lo.x + 8, kPavementY, lo.z + 8},
                            {lo.x + 8, kPavementY, hi.z - 8},
                            {hi.x - 8, kPavementY, hi.z - 8},
                            {hi.x - 8, kPavementY, lo.z + 8}};
    SceneObject& cart = b_.object("Park Cart");
    // The cart starts halfway along the low-z side, between the last corner and the first, and is
    // turned to face the first one.
    cart.transform().localPosition = (corners[0] + corners[3]) * 0.5f;
    cart.transform().localRotation = rt::Quat::euler(0, -90, 0);
    auto& box = cart.addComponent<rt::BoxCollider>();
    box.size = {1.4f, 1.4f, 2.6f};
    box.center = {0, 0.7f, 0};
    // Kinematic, so the physics does not push or drop the cart; its movement is left to the route
    // script.
    cart.addComponent<rt::Rigidbody>().isKinematic = true;
    kit_.box("Body", &cart, {1.4f, 1.2f, 2.6f}, Color::rgb(240, 240, 240), {0, 0.75f, 0}, 0, false);
    kit_.box("Stripe", &cart, {1.42f, 0.2f, 2.62f}, Color::rgb(60, 150, 80), {0, 0.7f, 0}, 0, false);
    auto& route = cart.addComponent<game::WayPointsCSharp>();
    route.speedLimit = 4;
    SceneObject& points = b_.object("Park Cart Route", &parent);
    for (int i = 0; i < 4; ++i) {
        SceneObject& p = b_.object("Point " + std::to_string(i + 1), &points);
        p.transform().localPosition = corners[i];
        route.waypoints.emplace_back(p);
        // A box 3 m high centred 1.5 m up, so it starts at the pavement and the cart passes
        // through it at the corner.
        kit_.trigger("Cart Signal " + std::to_string(i + 1), &parent, {4, 3, 4},
                     corners[i] + Vec3{0, 1.5f, 0}, game::tag::kSignal);
    }
    route.targetPoints = rt::Ref<SceneObject>(points);

    // A wind turbine on a tower, a blimp drifting over the river with its propeller.
    kit_.solid("Wind Turbine", &parent, {1.2f, 40, 1.2f}, Color::rgb(240, 240, 240), {620, kRoadY + 20, 250});
    // The rotor is not a child of the tower, whose scale would distort it. It sits at the tower's
    // top and 1.2 m in front of its middle, so the blades clear the 0.6 m half-thickness.
    SceneObject& hub = b_.object("Rotor", &parent);
    hub.transform().localPosition = {620, kRoadY + 40, 248.8f};
    auto& spin = hub.addComponent<game::ObjectRotation1>();
    spin.speed = 45;
    spin.z = true;
    for (float a : {0.0f, 120.0f, 240.0f}) {
        // An empty object at the hub serves as each blade's pivot. The 12 m vane is centred 6 m up
        // from it, so its inner end stays at the hub however the pivot is turned.
        SceneObject& blade = b_.object("Blade", &hub);
        blade.transform().localRotation = rt::Quat::axisAngle(Vec3::forward(), a);
        kit_.box("Vane", &blade, {0.8f, 12, 0.2f}, Color::rgb(235, 235, 235), {0, 6, 0}, 0, false);
    }
    SceneObject& blimp = kit_.shape("Blimp", nullptr, kit_.unitSphere(), Color::rgb(230, 230, 240),
                                    {-150, kRoadY + 75, 250}, {9, 9, 28}, 90, false);
    blimp.addComponent<game::move>().speed = 3;
    // Sizes and position are fractions of the blimp, which is scaled to 9 by 9 by 28 m. The
    // propeller comes out 2.7 m tall and 14.56 m behind the middle, just past the tail at 14 m.
    SceneObject& prop =
        kit_.box("Propeller", &blimp, {0.1f, 0.3f, 0.02f}, Color::rgb(60, 60, 60), {0, 0, -0.52f}, 0, false);
    prop.addComponent<game::rotate_me>();
}

}  // namespace

// Returns once the roads and traffic exist and the scenery steps are handed over, so the caller
// can use the network and traffic pointers straight away. The keep-clear list must not be null; it
// is first read in the furniture step. The kit has to stay alive until the steps have run.
City buildCity(WorldKit& kit, float trafficDensity, std::shared_ptr<const std::vector<Vec3>> keepClear) {
    rt::SceneBuilder& b = kit.builder();
    City city;
    SceneObject& roads = b.object("Road Network");
    city.network = &roads.addComponent<rt::RoadNetwork>();
    // Set before buildRoadNetwork so that the value is in place while the lanes are laid out.
    city.network->stopLineSetback = 3.5f;  // room for the ambulance's turning circle at the junctions
    buildRoadNetwork(*city.network);
    auto& traffic = b.object("Traffic").addComponent<rt::TrafficSystem>();
    traffic.network = rt::Ref<rt::RoadNetwork>(*city.network);
    traffic.density = trafficDensity;
    traffic.carTag = std::string(game::tag::kCar);
    city.traffic = &traffic;

    // Shared ownership keeps the CityBuilder alive for as long as a step still holds it, after
    // this function has returned. It also carries the generator's state from one step to the next.
    auto builder = std::make_shared<CityBuilder>(kit, std::move(keepClear));
    rt::RoadNetwork* net = city.network;
    b.step([builder, net] {
        builder->ground();
        builder->markings(*net);
    });
    // From here on the order matters for the rows of blocks, the outskirts and the furniture,
    // which draw random numbers; swapping two of them gives a different city. The ground,
    // markings, river, lights and actors draw none.
    b.step([builder] { builder->river(); });
    for (int row = 0; row < kRows; ++row)
        if (row != kRiverSouthRow) b.step([builder, row] { builder->blocks(row); });
    b.step([builder] { builder->outerRing(); });
    b.step([builder, net] { builder->lights(*net); });
    b.step([builder] { builder->furniture(); });
    b.step([builder] { builder->actors(); });
    return city;
}

}  // namespace content
