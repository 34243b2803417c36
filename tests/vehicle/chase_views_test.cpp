// The chase camera's views as a player sees them: none is ever inside the vehicle, whatever it does, and
// the views behind look over its roof at the road ahead, for the plain vehicle and for the tallest
// ambulance with the level's own placing of the view behind.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <ostream>
#include <string>

#include "platform/camera.h"
#include "platform/mesh_assets.h"
#include "platform/drive/chase_camera.h"
#include "vehicle_fixture.h"

namespace vehicle_test {
namespace {

struct Box {
    rt::Vec3 lo, hi;
};

// What the vehicle occupies in its own frame: its collider and the model drawn as its body.
Box occupied(rt::SceneObject& car) {
    const auto& collider = *car.getComponent<rt::BoxCollider>();
    Box b{collider.center - collider.size * 0.5f, collider.center + collider.size * 0.5f};
    if (rt::SceneObject* body = car.find("Body"))
        if (const rt::MeshFilter* f = body->getComponent<rt::MeshFilter>();
            f && f->mesh && f->mesh->name != "box") {
            rt::Vec3 at = body->transform().localPosition;
            b.lo = {std::min(b.lo.x, f->mesh->boundsMin.x + at.x),
                    std::min(b.lo.y, f->mesh->boundsMin.y + at.y),
                    std::min(b.lo.z, f->mesh->boundsMin.z + at.z)};
            b.hi = {std::max(b.hi.x, f->mesh->boundsMax.x + at.x),
                    std::max(b.hi.y, f->mesh->boundsMax.y + at.y),
                    std::max(b.hi.z, f->mesh->boundsMax.z + at.z)};
        }
    return b;
}

// Whether the segment from a to b, in the vehicle's frame, meets a triangle of the body drawn for it.
bool hidesBehindTheBody(rt::SceneObject& car, rt::Vec3 a, rt::Vec3 b) {
    rt::SceneObject* body = car.find("Body");
    const rt::Mesh& mesh = *body->getComponent<rt::MeshFilter>()->mesh;
    rt::Vec3 at = body->transform().localPosition, d = b - a;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        rt::Vec3 p0 = mesh.vertices[mesh.indices[i]] + at, p1 = mesh.vertices[mesh.indices[i + 1]] + at,
                 p2 = mesh.vertices[mesh.indices[i + 2]] + at;
        rt::Vec3 e1 = p1 - p0, e2 = p2 - p0, h = rt::cross(d, e2);
        float det = rt::dot(e1, h);
        if (std::fabs(det) < 1e-9f) continue;
        rt::Vec3 s = a - p0;
        float u = rt::dot(s, h) / det;
        rt::Vec3 q = rt::cross(s, e1);
        float v = rt::dot(d, q) / det, t = rt::dot(e2, q) / det;
        if (u >= 0 && v >= 0 && u + v <= 1 && t > 0 && t < 1) return true;
    }
    return false;
}

float distanceOutside(rt::Vec3 p, const Box& box) {
    float dx = std::max({box.lo.x - p.x, 0.0f, p.x - box.hi.x});
    float dy = std::max({box.lo.y - p.y, 0.0f, p.y - box.hi.y});
    float dz = std::max({box.lo.z - p.z, 0.0f, p.z - box.hi.z});
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

class ChaseViews : public VehicleWorld {
protected:
    void SetUp() override {
        VehicleWorld::SetUp();
        rt::SceneObject& cam = world.createObject("Main Camera");
        cam.setTag("MainCamera");
        camera = &cam.addComponent<rt::Camera>();
        chase = &cam.addComponent<rt::ChaseCamera>();
        chase->target = rt::Ref<rt::SceneObject>(car());
    }
    // The tallest of the level's ambulances, with the level's placing of the view behind.
    void driveTheSpecial() {
        car().setActive(false);
        rt::VehicleLook look;
        look.model = world.meshAssets().get("ambulance_special");
        look.originHeight = 0.3f;
        vehicle = &rt::makeVehicle(world, "Special", look);
        vehicle->object().transform().localPosition = {0, 0.3f, 0};
        chase->target = rt::Ref<rt::SceneObject>(vehicle->object());
        chase->setBehindView(9, 5);  // as the level's ambulances place it
    }
    void choose(const std::string& name) {
        for (size_t i = 0; i < chase->views.size() && chase->viewName() != name; ++i) chase->nextView();
        ASSERT_EQ(chase->viewName(), name);
    }
    rt::Vec3 cameraInCar() { return car().transform().inverseTransformPoint(chase->transform().position()); }

    rt::Camera* camera = nullptr;
    rt::ChaseCamera* chase = nullptr;
};

class EveryView : public ChaseViews, public ::testing::WithParamInterface<const char*> {};

TEST_P(EveryView, IsNeverInsideTheVehicleWhileItTurnsReversesAndStops) {
    choose(GetParam());
    Box body = occupied(car());
    float closest = 1e9f;
    auto watch = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            run(kFrame);
            closest = std::min(closest, distanceOutside(cameraInCar(), body));
            if (!chase->views[chase->view].onBoard) continue;
            // Riding on the vehicle, all of it stays behind the camera's near plane: none of it shows.
            for (int c = 0; c < 8; ++c) {
                rt::Vec3 corner{c & 1 ? body.hi.x : body.lo.x, c & 2 ? body.hi.y : body.lo.y,
                                c & 4 ? body.hi.z : body.lo.z};
                rt::Vec3 seen =
                    chase->transform().inverseTransformPoint(car().transform().transformPoint(corner));
                ASSERT_LT(seen.z, camera->nearClipPlane) << "corner " << c << " at frame " << i;
            }
        }
    };
    auto drive = [&](std::initializer_list<rt::Key> keys, float seconds) {
        for (rt::Key k : keys) world.input().press(k);
        watch(seconds);
        for (rt::Key k : keys) world.input().release(k);
    };
    drive({rt::Key::Up, rt::Key::Right}, 3);
    drive({rt::Key::Down, rt::Key::Left}, 4);  // brakes, then reverses towards the camera behind
    drive({rt::Key::Brake}, 1);
    EXPECT_GT(closest, camera->nearClipPlane) << "never closer to the vehicle than the near plane";
    EXPECT_GT(rt::distance(car().position(), rt::Vec3{}), 5.0f) << "the vehicle did drive about";
}

INSTANTIATE_TEST_SUITE_P(Views, EveryView, ::testing::Values("Behind", "Far", "Bonnet", "Above"),
                         [](const auto& view) { return std::string(view.param); });

struct Behind {
    const char* view;
    bool special;
    friend void PrintTo(const Behind& b, std::ostream* os) {
        *os << b.view << (b.special ? " of the special" : "");
    }
};

class ViewBehind : public ChaseViews, public ::testing::WithParamInterface<Behind> {};

TEST_P(ViewBehind, SeesTheRoadAheadOverTheRoof) {
    if (GetParam().special) driveTheSpecial();
    choose(GetParam().view);
    run(1);
    Box body = occupied(car());
    // The road 15 m ahead of the nose, in the middle of the lane: where what is coming shows.
    float ground = -car().getComponent<rt::VehicleController>()->originHeight;
    rt::Vec3 road = car().transform().transformPoint({0, ground, body.hi.z + 15});
    rt::Vec3 onScreen = camera->worldToScreenPoint(road);
    EXPECT_GT(onScreen.z, 0) << "in front of the camera";
    EXPECT_GT(onScreen.x, 0);
    EXPECT_LT(onScreen.x, static_cast<float>(world.device().screenWidth()));
    EXPECT_GT(onScreen.y, 0);
    EXPECT_LT(onScreen.y, static_cast<float>(world.device().screenHeight()));
    EXPECT_FALSE(hidesBehindTheBody(car(), cameraInCar(), car().transform().inverseTransformPoint(road)))
        << "the sight line clears the roof";
}

INSTANTIATE_TEST_SUITE_P(Vehicles, ViewBehind,
                         ::testing::Values(Behind{"Behind", false}, Behind{"Far", false},
                                           Behind{"Behind", true}, Behind{"Far", true}),
                         [](const auto& vehicle) {
                             return std::string(vehicle.param.view) +
                                    (vehicle.param.special ? "OfTheSpecial" : "");
                         });

}  // namespace
}  // namespace vehicle_test
