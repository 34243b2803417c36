/*
 * Checks how a crash dents a vehicle's mesh and picks its sound, and how the vehicle's camera
 * setup reacts to water and to a fall. The dent cases mostly feed hand-made collisions straight to
 * the damage component, so the displacements can be worked out exactly; one case drives a real
 * vehicle into a wall instead. The camera cases run the physics with a real vehicle and watch two
 * results in turn: the chase camera switching off, then the HUD's gameOver flag about two seconds
 * later.
 */
#include "level/hud_camera_script.h"
#include "level/vehicle_camera_config.h"
#include "level/vehicle_damage.h"
#include "level_fixture.h"
#include "platform/audio.h"
#include "platform/drive/chase_camera.h"
#include "platform/drive/vehicle_builder.h"
#include "platform/drive/vehicle_controller.h"
#include "platform/mesh.h"

namespace level_test {
namespace {

using rt::Vec3;

// A damageable vehicle body whose mesh has vertices at the contact point and at 0.3, 0.5 and 0.8 from it.
class DamageTest : public LevelWorld {
protected:
    rt::SceneObject* car = nullptr;
    game::VehicleDamage* damage = nullptr;
    rt::MeshFilter* filter = nullptr;
    rt::AudioSource* hard = nullptr;
    rt::AudioSource* low = nullptr;
    const Vec3 contact{0, 0, 2};

    void SetUp() override {
        car = &object("Car");
        rt::SceneObject& body = object("Body");
        body.setParent(car);
        filter = &body.addComponent<rt::MeshFilter>();
        auto mesh = std::make_shared<rt::Mesh>();
        mesh->name = "panel";
        mesh->vertices = {contact, contact + Vec3{0.3f, 0, 0}, contact + Vec3{0, 0.5f, 0},
                          contact + Vec3{0.8f, 0, 0}};
        filter->mesh = mesh;
        hard = &object("Hard").addComponent<rt::AudioSource>();
        hard->clip = world.audio().clip("hard crash");
        low = &object("Low").addComponent<rt::AudioSource>();
        low->clip = world.audio().clip("low crash");
        damage = &car->addComponent<game::VehicleDamage>();
        damage->hardCrashSound = rt::Ref<rt::AudioSource>(*hard);
        damage->lowCrashSound = rt::Ref<rt::AudioSource>(*low);
        // The component gathers its meshes and squares its range at its start, so a frame has to
        // pass before any case calls it.
        frames(1);
    }
    // A head-on hit at the front: the normal points back at the car's middle, so strength is the speed.
    rt::Collision hit(float speed, const std::string& tag) {
        rt::SceneObject& other = object("Wall", {0, 0, 3}, tag);
        rt::Collision c;
        c.object = &other;
        c.relativeVelocity = {0, 0, speed};
        c.contacts.push_back({contact, {0, 0, -1}, 0, nullptr, nullptr});
        return c;
    }
    // The mesh is dented in place, so the caller passes the vertex's original position to measure
    // from.
    float moved(int vertex, Vec3 from) const { return rt::distance(filter->mesh->vertices[vertex], from); }
};

TEST_F(DamageTest, AtStartItTakesItsOwnMeshesAndSquaresItsRange) {
    EXPECT_EQ(damage->meshfilters.size(), 1u);
    EXPECT_EQ(damage->meshfilters[0].get(), filter);
    // The range is 0.5, and 0.5 × 0.5 = 0.25, which can be compared with squared distances without
    // taking a root.
    EXPECT_FLOAT_EQ(damage->sqrDemRange, 0.25f);
}

TEST_F(DamageTest, AStrengthOf25PressesTheNearestHalfAUnitAndFadesWithDistance) {
    damage->onCollisionEnter(hit(25, "Untagged"));
    // Strength 25 divided by 50 gives a push of 0.5, and the vertex on the contact gets all of it.
    EXPECT_NEAR(moved(0, contact), 0.5f, 1e-4f);
    // The push fades with the squared distance: 0.3² / 0.25 = 0.36, which leaves 0.64 of 0.5, or
    // 0.32.
    EXPECT_NEAR(moved(1, contact + Vec3{0.3f, 0, 0}), 0.32f, 1e-4f);
    // At exactly 0.5 the fade reaches 0.25 / 0.25 = 1, so nothing of the push is left at the edge
    // of the range.
    EXPECT_NEAR(moved(2, contact + Vec3{0, 0.5f, 0}), 0.0f, 1e-6f);
    EXPECT_NEAR(moved(3, contact + Vec3{0.8f, 0, 0}), 0.0f, 1e-6f);
    // Pushed straight away from the contact; the vertex on it goes in towards the middle.
    EXPECT_NEAR(filter->mesh->vertices[1].x, 0.62f, 1e-4f);
    EXPECT_NEAR(filter->mesh->vertices[0].z, 1.5f, 1e-4f);
    EXPECT_TRUE(low->isPlaying());
    // The low crash plays at strength / 100, here 25 / 100.
    EXPECT_NEAR(low->volume, 0.25f, 1e-4f);
    EXPECT_FALSE(hard->isPlaying());  // the contact is within 2 units of the middle
}

TEST_F(DamageTest, AHitFarFromTheMiddlePlaysTheHardCrash) {
    // Moving the car back by 1 puts the contact at z = 2 a distance of 3 from its middle, beyond
    // the 2 units that separate the low sound from the hard one.
    car->transform().localPosition = {0, 0, -1};
    damage->onCollisionEnter(hit(40, "Untagged"));
    EXPECT_TRUE(hard->isPlaying());
    // The hard crash is scaled down twice as much as the low one: 40 / 200 = 0.2.
    EXPECT_NEAR(hard->volume, 0.2f, 1e-4f);
}

TEST_F(DamageTest, ACollisionWithACarChangesNothing) {
    // A copy, because the filter's own vertices are what a dent would change.
    std::vector<Vec3> before = filter->mesh->vertices;
    damage->onCollisionEnter(hit(25, "car"));
    EXPECT_EQ(filter->mesh->vertices, before);
    EXPECT_FALSE(low->isPlaying());
    EXPECT_FALSE(hard->isPlaying());
}

TEST_F(DamageTest, VerticalSpeedCountsForLittle) {
    rt::Collision c = hit(0, "Untagged");
    c.relativeVelocity = {0, 100, 0};
    c.contacts[0].normal = Vec3{0, 1, -1}.normalized();
    damage->onCollisionEnter(c);
    // |v| is 100 × 0.1 = 10 and the normal meets the way to the middle at 45°.
    EXPECT_NEAR(moved(0, contact), 10 * 0.70710678f / 50, 1e-4f);
}

TEST_F(DamageTest, ThePackedEntryPointIsTheSame) {
    // The first three numbers are the contact and the fourth is the push, already divided by 50,
    // so 0.5 gives the same 0.32 as a hit of strength 25.
    damage->OnMeshForce(rt::Vec4{contact.x, contact.y, contact.z, 0.5f});
    EXPECT_NEAR(moved(1, contact + Vec3{0.3f, 0, 0}), 0.32f, 1e-4f);
}

// Both filters start with the same mesh pointer, so denting A must leave that mesh alone and
// change a copy of A's own; otherwise every object using the box would be bent.
TEST_F(LevelWorld, DentsDoNotSpreadToObjectsThatShareTheMesh) {
    auto shared = rt::meshes::box();
    rt::SceneObject& a = object("A");
    a.addComponent<rt::MeshFilter>().mesh = shared;
    rt::SceneObject& b = object("B");
    b.addComponent<rt::MeshFilter>().mesh = shared;
    auto& damage = a.addComponent<game::VehicleDamage>();
    frames(1);
    // The point is a corner of the unit box, so at least one vertex lies right on it and takes the
    // full push.
    damage.OnMeshForce({0.5f, 0.5f, 0.5f}, 1);
    EXPECT_EQ(b.getComponent<rt::MeshFilter>()->mesh->vertices, shared->vertices);
    EXPECT_NE(a.getComponent<rt::MeshFilter>()->mesh->vertices, shared->vertices);
}

TEST_F(LevelWorld, ACrashIntoAWallDentsTheVehicle) {
    rt::SceneObject& ground = object("Ground", {0, -0.5f, 0});
    ground.addComponent<rt::BoxCollider>().size = {100, 1, 200};
    rt::SceneObject& wall = object("Wall", {0, 1.5f, 25});
    wall.addComponent<rt::BoxCollider>().size = {20, 3, 1};
    rt::VehicleController& vehicle = rt::makeVehicle(world, "Ambulance");
    auto& damage = vehicle.object().addComponent<game::VehicleDamage>();
    frames(1);
    auto* body = vehicle.object().find("Body")->getComponent<rt::MeshFilter>();
    std::vector<Vec3> before = body->mesh->vertices;
    world.input().press(rt::Key::Up);
    // The key stays down throughout; the wall's near face is at z = 24.5, and five seconds must be
    // enough to reach it.
    run(5);
    EXPECT_NE(body->mesh->vertices, before);
    // The version has to rise with the vertices, as it is the sign that the mesh's contents have
    // changed.
    EXPECT_GT(body->mesh->version, 1u);
    (void)damage;
}

// A vehicle on a long strip of ground with a chase camera, and a HUD whose state the crash is
// reported to.
class CameraConfigTest : public LevelWorld {
protected:
    rt::ChaseCamera* chase = nullptr;
    rt::VehicleController* vehicle = nullptr;
    game::VehicleCameraConfig* config = nullptr;
    game::HudCameraScript* hud = nullptr;

    void SetUp() override {
        // Only the HUD's crash flag is looked at here: the HUD itself stands still.
        hud = &object("HUD").addComponent<game::HudCameraScript>();
        hud->setEnabled(false);
        rt::SceneObject& ground = object("Ground", {0, -0.5f, 0});
        ground.addComponent<rt::BoxCollider>().size = {100, 1, 400};
        rt::SceneObject& cam = object("Main Camera");
        chase = &cam.addComponent<rt::ChaseCamera>();
        vehicle = &rt::makeVehicle(world, "Ambulance");
        // The vehicle is off while the camera, distance and height are filled in and goes on only
        // afterwards, so the config first runs with all three set.
        vehicle->object().setActive(false);
        config = &vehicle->object().addComponent<game::VehicleCameraConfig>();
        config->camFollow = rt::Ref<rt::SceneObject>(cam);
        config->distance = 8;
        config->height = 3;
        vehicle->object().setActive(true);
        frames(1);
    }
};

TEST_F(CameraConfigTest, TheHudStateIsReachableFromTheStart) {
    EXPECT_EQ(game::HudCameraScript::instance.get(), hud);
    EXPECT_FALSE(hud->GameStart);
    EXPECT_FALSE(hud->gameOver);
}

TEST_F(CameraConfigTest, TheChaseCameraFollowsTheVehicleFromItsOwnPlace) {
    EXPECT_EQ(chase->target.get(), &vehicle->object());
    // The config's distance and height end up in the first of the chase camera's views.
    EXPECT_FLOAT_EQ(chase->views[0].distance, 8);
    EXPECT_FLOAT_EQ(chase->views[0].height, 3);
}

TEST_F(CameraConfigTest, DrivingIntoWaterStopsTheCameraAndCrashesTwoSecondsLater) {
    zone("River", {0, 0, 30}, {100, 4, 10}, "Water");
    world.input().press(rt::Key::Up);
    // Stops on the very frame the camera is switched off, so that the two seconds below are
    // counted from the moment of entering the water.
    for (int i = 0; i < 600 && chase->enabled(); ++i) frames(1);
    ASSERT_FALSE(chase->enabled());
    EXPECT_FALSE(hud->gameOver);
    // The checks at 1.9 and 2.1 seconds bracket the delay: the flag must still be down at the
    // first and up at the second.
    run(1.9f);
    EXPECT_FALSE(hud->gameOver);
    run(0.2f);
    EXPECT_TRUE(hud->gameOver);
    EXPECT_FALSE(config->isInvoking("Fail"));  // every pending call went with the first
}

TEST_F(CameraConfigTest, OtherTriggersDoNotStopTheCamera) {
    // Same place and size as the river in the case above, so the tag is the only difference
    // between the two triggers.
    zone("Checkpoint", {0, 0, 30}, {100, 4, 10}, "Target");
    world.input().press(rt::Key::Up);
    run(6);
    EXPECT_TRUE(chase->enabled());
    EXPECT_FALSE(config->isInvoking("Fail"));
}

TEST_F(CameraConfigTest, FallingOffTheWorldEndsTheLevelLikeWater) {
    // The ground is 400 long and centred on the origin, so it ends at z = 200.
    vehicle->object().transform().localPosition = {0, 5, 300};  // past the ground's end
    run(3);
    EXPECT_FALSE(chase->enabled());
    // The camera may have stopped as late as the end of the first three seconds, and 2.5 more
    // still covers the two-second delay.
    run(2.5f);
    EXPECT_TRUE(hud->gameOver);
}

}  // namespace
}  // namespace level_test
