/*
 * Checks what a ray cast into the physics world reports: which object, how far away, and when
 * nothing. Tests place colliders with the fixture's helpers, cast, and read the hit before the
 * next cast reuses it. Expected distances are mostly worked out by hand from box faces; the two
 * larger tests compare instead with a reference, one a brute-force slab test over all boxes, the
 * other the same ray cast with one collider switched off at a time. Many tests cast without
 * ticking first, so they also require new or switched colliders to be found at once.
 */
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "physics_fixture.h"
#include "platform/camera.h"

namespace physics_test {
namespace {

using rt::Vec3;

using RaycastTest = PhysicsWorld;

TEST_F(RaycastTest, ARayFromTheCameraThroughTheScreenCentreHitsTheObjectInFront) {
    rt::SceneObject& cam = world.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().localPosition = {0, 2, -10};
    auto& camera = cam.addComponent<rt::Camera>();
    box("Wall", {0, 2, 5}, {4, 4, 1});
    box("Pillar", {6, 2, 0}, {1, 4, 1});
    world.tick(kFrame);
    rt::Vec2 centre{world.device().screenWidth() / 2.0f, world.device().screenHeight() / 2.0f};
    rt::RaycastHit hit;
    ASSERT_TRUE(world.physics().raycast(camera.screenPointToRay(centre), 100, hit));
    EXPECT_EQ(hit.object->name(), "Wall");
    // The wall is 1 deep around z 5, so its near face is at 4.5, and the camera stands at -10: 4.5
    // + 10 = 14.5. The normal points back at the camera.
    EXPECT_NEAR(hit.distance, 14.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // Turned to the right, the centre of the screen finds the pillar.
    cam.transform().lookAt({6, 2, 0});
    // No tick comes between the turn and this cast, so the ray has to follow the camera's
    // transform as it is now.
    ASSERT_TRUE(world.physics().raycast(camera.screenPointToRay(centre), 100, hit));
    EXPECT_EQ(hit.object->name(), "Pillar");
}

TEST_F(RaycastTest, TheClosestHitWinsAndDistanceLimitsTheRay) {
    box("Near", {0, 0, 5}, {1, 1, 1});
    box("Far", {0, 0, 10}, {1, 1, 1});
    rt::RaycastHit hit;
    ASSERT_TRUE(world.physics().raycast({{0, 0, 0}, {0, 0, 1}}, 100, hit));
    EXPECT_EQ(hit.object->name(), "Near");
    // The near box begins at z 4.5, so a ray of length 4 stops half a unit short of it.
    EXPECT_FALSE(world.physics().raycast({{0, 0, 0}, {0, 0, 1}}, 4, hit));
    // The hit still held the near box from the cast before; a miss has to clear it.
    EXPECT_FALSE(hit.collider);
    EXPECT_FALSE(world.physics().raycast({{0, 0, 0}, {0, 0, -1}}, 100, hit));
}

TEST_F(RaycastTest, TriggersAreHitUnlessTheQueryLeavesThemOut) {
    box("Checkpoint", {0, 0, 3}, {2, 2, 0.5f}, true);
    box("Wall", {0, 0, 8}, {2, 2, 1});
    rt::RaycastHit hit;
    ASSERT_TRUE(world.physics().raycast({{0, 0, 0}, {0, 0, 1}}, 100, hit));
    EXPECT_EQ(hit.object->name(), "Checkpoint");
    rt::RayQuery solidOnly;
    solidOnly.hitTriggers = false;
    // No length is set here, so the query's own default has to reach the wall's face at z 7.5.
    ASSERT_TRUE(world.physics().raycast({{0, 0, 0}, {0, 0, 1}}, solidOnly, hit));
    EXPECT_EQ(hit.object->name(), "Wall");
}

TEST_F(RaycastTest, ARayStartingInsideAColliderDoesNotSeeIt) {
    ground();
    rt::SceneObject& car = box("Car", {0, 1, 0}, {2, 1, 4});
    body(car, 1, true);
    box("Marker", {0, 0.25f, 0}, {3, 0.5f, 3}, true);
    rt::RaycastHit hit;
    // The ray starts at the car's centre, y 1, inside its box, which spans 0.5 to 1.5. The
    // marker's top at 0.5 comes next, ahead of the ground at 0.
    ASSERT_TRUE(world.physics().raycast({car.position(), {0, -1, 0}}, 100, hit));
    EXPECT_EQ(hit.object->name(), "Marker");
    rt::RayQuery ignoring;
    ignoring.ignore = car.getComponent<rt::Rigidbody>();
    // From y 5 the ray starts outside the car and would meet its roof at 1.5, so only the ignored
    // body lets it through to the marker.
    ASSERT_TRUE(world.physics().raycast({{0, 5, 0}, {0, -1, 0}}, ignoring, hit));
    EXPECT_EQ(hit.object->name(), "Marker");
}

TEST_F(RaycastTest, SpheresCapsulesAndMeshesAreHitOnTheirSurface) {
    rt::SceneObject& ball = world.createObject("Ball");
    ball.transform().localPosition = {0, 0, 10};
    ball.addComponent<rt::SphereCollider>().radius = 2;
    rt::SceneObject& pill = world.createObject("Pill");
    pill.transform().localPosition = {10, 0, 0};
    pill.addComponent<rt::CapsuleCollider>().direction = rt::Axis::Z;
    rt::SceneObject& ramp = world.createObject("Ramp");
    ramp.transform().localPosition = {0, -10, 0};
    ramp.addComponent<rt::MeshCollider>().mesh = rt::meshes::plane(4, 4);
    rt::RaycastHit hit;
    ASSERT_TRUE(world.physics().raycast({{0, 0, 0}, {0, 0, 1}}, 100, hit));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
    ASSERT_TRUE(world.physics().raycast({{0, 0, 0}, {1, 0, 0}}, 100, hit));
    EXPECT_EQ(hit.object->name(), "Pill");
    // The capsule lies along Z, so a ray along X meets its side: 10 less the default radius of
    // 0.5.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    ASSERT_TRUE(world.physics().raycast({{0, 0, 0}, {0, -1, 0}}, 100, hit));
    EXPECT_EQ(hit.object->name(), "Ramp");
    EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
}

TEST_F(RaycastTest, AStaticColliderMovedByCodeIsFoundWhereItNowIs) {
    rt::SceneObject& door = box("Door", {0, 0, 5}, {2, 2, 0.2f});
    world.tick(kFrame);
    door.transform().localPosition.x = 10;
    // Two frames in one tick make 0.033 s, more than one 0.02 s step, so a step is sure to run.
    world.tick(kFrame * 2);  // a physics step takes the move in
    rt::RaycastHit hit;
    EXPECT_FALSE(world.physics().raycast({{0, 0, 0}, {0, 0, 1}}, 100, hit));
    ASSERT_TRUE(world.physics().raycast({{10, 0, 0}, {0, 0, 1}}, 100, hit));
    EXPECT_EQ(hit.object.get(), &door);
}

// The slab test of an axis-aligned box, worked out here: where a ray enters it, or a negative number.
float enters(const rt::Ray& ray, float length, Vec3 centre, Vec3 size) {
    // The stretch of the ray still inside every slab looked at so far; each axis can only narrow
    // it. For a box 1 deep at z 5 and a ray from the origin along Z, it ends as 4.5 to 5.5. These
    // are distances only if the direction has unit length.
    float in = 0, out = length;
    const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z},
                d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const float c[3] = {centre.x, centre.y, centre.z}, h[3] = {size.x / 2, size.y / 2, size.z / 2};
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to this slab and within it is not limited by it, and skipping avoids
        // dividing by zero. Parallel and outside, it can never enter.
        if (std::fabs(o[a] - c[a]) <= h[a] && d[a] == 0) continue;
        if (d[a] == 0) return -1;
        float t0 = (c[a] - h[a] - o[a]) / d[a], t1 = (c[a] + h[a] - o[a]) / d[a];
        in = std::max(in, std::min(t0, t1));
        out = std::min(out, std::max(t0, t1));
    }
    // A start inside the box leaves the entry at 0 and counts as a miss, matching the rule that a
    // ray does not see a collider it starts in. A box behind the ray makes the exit negative and
    // misses too.
    return in > 0 && in <= out ? in : -1;
}

TEST_F(RaycastTest, RaysThroughACityOfBoxesFindTheNearestOneWhereverTheyStartAndGo) {
    // Boxes of all sizes over a few hundred metres, one wider than any street, and rays in every
    // direction: along the axes, down, across cell edges, from outside the city and long ones.
    std::mt19937 random(7);
    // The seed is fixed and braced lists are evaluated left to right, so the draws come in a set
    // order. One more draw anywhere changes all the boxes or rays after it.
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    struct Placed {
        Vec3 centre, size;
    };
    std::vector<Placed> boxes;
    for (int i = 0; i < 300; ++i) {
        Placed p{{uniform(0, 240), uniform(-1, 3), uniform(0, 240)},
                 {uniform(0.3f, 6), uniform(0.3f, 4), uniform(0.3f, 6)}};
        // Replaced only after its random values are drawn, so the other boxes stay as they were.
        // Its top is at -0.75, below the lowest ray start of -0.5.
        if (i == 0) p = {{120, -1, 120}, {600, 0.5f, 500}};
        boxes.push_back(p);
        box("Box " + std::to_string(i), p.centre, p.size);
    }
    world.tick(kFrame);
    int hits = 0;
    for (int i = 0; i < 3000; ++i) {
        Vec3 from{uniform(-30, 270), uniform(-0.5f, 3), uniform(-30, 270)};
        Vec3 dir{uniform(-1, 1), uniform(-0.3f, 0.3f), uniform(-1, 1)};
        if (i % 5 == 0) dir = i % 10 == 0 ? Vec3{0, 0, 1} : Vec3{-1, 0, 0};
        // Later rules override earlier ones: ray 35 is first set along -X by the rule of five,
        // then turned straight down here.
        if (i % 7 == 0) dir = {0, -1, 0};
        if (i % 11 == 0) from.x = 16, dir = {0, uniform(-0.2f, 0.2f), 1};  // along a cell's edge
        dir = dir.normalized();
        float length = i % 3 == 0 ? 400 : uniform(0.5f, 40);
        rt::Ray ray{from, dir};
        float nearest = -1;
        int which = -1;
        for (int k = 0; k < static_cast<int>(boxes.size()); ++k) {
            float t = enters(ray, length, boxes[k].centre, boxes[k].size);
            // Zero or more means a hit, and the strict comparison keeps the earlier box on a tie.
            if (t >= 0 && (nearest < 0 || t < nearest)) nearest = t, which = k;
        }
        rt::RaycastHit hit;
        bool found = world.physics().raycast(ray, length, hit);
        ASSERT_EQ(found, which >= 0) << "ray " << i;
        if (!found) continue;
        ++hits;
        EXPECT_NEAR(hit.distance, nearest, 2e-3f) << "ray " << i;
        EXPECT_EQ(hit.object->name(), "Box " + std::to_string(which)) << "ray " << i;
    }
    // Without this the loop could pass with almost nothing hit, as agreeing on misses is enough
    // for the check above.
    EXPECT_GT(hits, 1000);
}

TEST_F(RaycastTest, OfTwoTopsAHairApartTheNearerIsHitWhicheverCameFirst) {
    // A bridge's deck laid over the bank it starts from: their tops differ by rounding alone, and a wheel
    // on the deck must meet the deck.
    for (bool deckFirst : {false, true}) {
        // The order of creation is what is being varied, so each order needs a world of its own.
        rt::World fresh;
        auto place = [&](const char* name, Vec3 centre, Vec3 size) {
            rt::SceneObject& o = fresh.createObject(name);
            o.transform().localPosition = centre;
            o.addComponent<rt::BoxCollider>().size = size;
            return &o;
        };
        rt::SceneObject *deck = nullptr, *bank = nullptr;
        // On paper both tops are at -34.65: -35.25 + 0.6 for the deck, -35.65 + 1 for the bank.
        if (deckFirst) deck = place("Deck", {300, -35.25f, 250}, {14, 1.2f, 52});
        bank = place("Bank", {300, -35.65f, 500}, {1290, 2, 570});
        if (!deckFirst) deck = place("Deck", {300, -35.25f, 250}, {14, 1.2f, 52});
        fresh.tick(kFrame);
        for (int k = 0; k < 400; ++k) {
            float z = 224.5f + static_cast<float>(k) * 0.13f,
                  y = -34.06f + static_cast<float>(k % 37) * 0.0007f;
            rt::Ray down{{301.061f, y, z},
                         Vec3{0, -0.7f, -0.0001f * static_cast<float>(k % 29)}.normalized()};
            float alone[2];
            for (int only = 0; only < 2; ++only) {
                (only ? bank : deck)->getComponent<rt::BoxCollider>()->setEnabled(false);
                rt::RaycastHit h;
                // Index 0 has the deck switched off and so measures the bank; index 1 measures the
                // deck. The last few rays start beyond the deck's end at z 276, and the huge value
                // for a miss lets the bank win there.
                alone[only] = fresh.physics().raycast(down, 0.7f, h) ? h.distance : 1e9f;
                (only ? bank : deck)->getComponent<rt::BoxCollider>()->setEnabled(true);
            }
            rt::RaycastHit hit;
            ASSERT_TRUE(fresh.physics().raycast(down, 0.7f, hit)) << z;
            // Compared exactly, without a tolerance, because the difference between the tops is
            // itself only rounding.
            EXPECT_EQ(hit.distance, std::min(alone[0], alone[1])) << z;
            // When both distances are equal either object is a right answer, so only the distance
            // is checked.
            if (alone[0] != alone[1]) {
                EXPECT_EQ(hit.object.get(), alone[1] < alone[0] ? deck : bank)
                    << z << (deckFirst ? " deck first" : "");
            }
        }
    }
}

TEST_F(RaycastTest, ARemovedColliderIsNotHitAndOneFarOutsideTheCityIs) {
    box("Beacon", {90000, 0, 5}, {1, 1, 1});
    rt::SceneObject& bin = box("Bin", {3, 0, 5}, {1, 1, 1});
    box("Wall", {3, 0, 9}, {4, 4, 1});
    rt::RaycastHit hit;
    ASSERT_TRUE(world.physics().raycast({{3, 0, 0}, {0, 0, 1}}, 100, hit));
    EXPECT_EQ(hit.object.get(), &bin);
    bin.getComponent<rt::BoxCollider>()->setEnabled(false);
    // Cast with no tick since the switch, so turning a collider off must count at once, as must
    // turning it on again below.
    ASSERT_TRUE(world.physics().raycast({{3, 0, 0}, {0, 0, 1}}, 100, hit));
    EXPECT_EQ(hit.object->name(), "Wall");
    bin.getComponent<rt::BoxCollider>()->setEnabled(true);
    ASSERT_TRUE(world.physics().raycast({{3, 0, 0}, {0, 0, 1}}, 100, hit));
    EXPECT_EQ(hit.object.get(), &bin);
    ASSERT_TRUE(world.physics().raycast({{90000, 0, 0}, {0, 0, 1}}, 100, hit));
    EXPECT_EQ(hit.object->name(), "Beacon");
}

TEST_F(RaycastTest, ABrokenRayFindsNothing) {
    box("Wall", {0, 0, 5}, {2, 2, 1});
    rt::RaycastHit hit;
    // Comparisons such as < and > are false for NaN, so a plain range check may not catch it.
    float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(world.physics().raycast({{0, 0, 0}, {0, 0, 0}}, 100, hit));
    EXPECT_FALSE(world.physics().raycast({{nan, 0, 0}, {0, 0, 1}}, 100, hit));
    EXPECT_FALSE(world.physics().raycast({{0, 0, 0}, {0, 0, 1}}, -1, hit));
}

}  // namespace
}  // namespace physics_test
