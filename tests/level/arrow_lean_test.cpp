#include "level/arrow_lean.h"
#include "level_fixture.h"
#include "platform/camera.h"

namespace level_test {
namespace {

using rt::Vec3;

// The guide arrow over a roof at the origin, pointing along +x, its model a child; a main camera placed
// by each case.
class ArrowLeanTest : public LevelWorld {
protected:
    rt::SceneObject* arrow = nullptr;
    rt::SceneObject* model = nullptr;
    rt::SceneObject* eye = nullptr;
    game::ArrowLean* lean = nullptr;

    void SetUp() override {
        arrow = &object("Guide Arrow", {0, 3.4f, 0});
        arrow->transform().localRotation = rt::Quat::lookRotation({1, 0, 0});
        model = &object("Arrow");
        model->setParent(arrow);
        lean = &model->addComponent<game::ArrowLean>();
        eye = &object("Camera", {}, "MainCamera");
        eye->addComponent<rt::Camera>();
    }
    void look(Vec3 from, Vec3 at) {
        eye->transform().localPosition = from;
        eye->transform().localRotation = rt::Quat::lookRotation(at - from);
        frames(1);
    }
    // How squarely the model's face (its up axis) turns to the camera: 1 faces it, 0 shows its edge.
    float facing() const {
        Vec3 toEye = (eye->position() - model->position()).normalized();
        return rt::dot(model->transform().up(), toEye);
    }
    // The arrow's way on the ground, as the model shows it.
    Vec3 pointing() const {
        Vec3 f = model->transform().forward();
        return Vec3{f.x, 0, f.z}.normalized();
    }
};

TEST_F(ArrowLeanTest, TheModelTurnsItsFaceToEveryCameraAndKeepsPointingTheWay) {
    struct Case {
        const char* view;
        Vec3 from, at;
        float leastFacing;
    } cases[] = {
        // Behind and a little above: lying flat it would show its edge.
        {"behind, low", {-9, 4.6f, 0}, {8, 1.6f, 0}, 0.5f},
        // The arrow points right across the view: it rolls its face over to the camera.
        {"from the side", {0, 4, -9}, {0, 2, 8}, 0.9f},
        {"from high above", {-0.5f, 26, 0}, {0, 0, 0}, 0.95f},
    };
    for (const Case& c : cases) {
        look(c.from, c.at);
        EXPECT_TRUE(lean->inView) << c.view;
        EXPECT_NEAR(rt::distance(model->position(), arrow->position()), 0, 1e-3f) << c.view;
        EXPECT_GT(facing(), c.leastFacing) << c.view;
        EXPECT_GT(rt::dot(pointing(), {1, 0, 0}), 0.99f) << c.view;
    }
}

TEST_F(ArrowLeanTest, ACameraThatMissesTheArrowOverTheRoofSeesItAheadInstead) {
    // The bonnet view: low, in front of the arrow, looking along the road.
    look({0, 1.5f, 2.6f}, {0, 0.6f, 22});
    EXPECT_FALSE(lean->inView);
    Vec3 inCamera = eye->transform().inverseTransformDirection(model->position() - eye->position());
    EXPECT_NEAR(inCamera.z, lean->ahead.z, 1e-3f);
    EXPECT_NEAR(inCamera.y, lean->ahead.y, 1e-3f);
    EXPECT_GT(facing(), 0.3f);
    EXPECT_GT(rt::dot(pointing(), {1, 0, 0}), 0.99f);
    // Back to the view behind, it stands over the roof again.
    look({-9, 4.6f, 0}, {8, 1.6f, 0});
    EXPECT_TRUE(lean->inView);
    EXPECT_NEAR(rt::distance(model->position(), arrow->position()), 0, 1e-3f);
}

TEST_F(ArrowLeanTest, WithoutACameraItStaysAsItIs) {
    eye->setActive(false);
    model->transform().localPosition = {0, 1, 0};
    frames(1);
    EXPECT_NEAR(model->transform().localPosition.y, 1, 1e-5f);
}

}  // namespace
}  // namespace level_test
