// Transform math: euler angles, points through scaled and turned parents, reparenting in place.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/world.h"

namespace {

// Checks rotations, point conversion and reparenting against numbers worked out by hand, comparing
// vectors component by component within 0.001. The fixture gives the parent a position, a turn and
// an uneven scale, and leaves the child at the root, so each test decides when the two are joined.
// Rotations are compared by the angle between them, as different euler triples can stand for the
// same turn.
void expectNear(rt::Vec3 a, rt::Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

TEST(EulerTest, EulerAnglesTurnZThenXThenYAndReadBack) {
    // Turning 90 about y takes forward to right; about x takes forward down.
    expectNear(rt::Quat::euler(0, 90, 0) * rt::Vec3::forward(), rt::Vec3::right(), "yaw");
    expectNear(rt::Quat::euler(90, 0, 0) * rt::Vec3::forward(), {0, -1, 0}, "pitch");
    // z first, then x, then y: up turned by z=90 is -x, x=90 leaves it, y=90 takes -x to +z.
    expectNear(rt::Quat::euler(90, 90, 90) * rt::Vec3::up(), {0, 0, 1}, "order");
    // At x = 90 and x = 270 the y and z turns share one axis, so the triple read back may differ
    // from the one put in.
    const rt::Vec3 cases[] = {{30, 40, 50}, {10, 200, 300}, {90, 30, 0}, {270, 10, 0}, {0, 0, 0}};
    for (rt::Vec3 e : cases) {
        rt::Quat q = rt::Quat::euler(e);
        rt::Vec3 back = q.eulerAngles();
        EXPECT_LT(rt::angle(q, rt::Quat::euler(back)), 0.05f) << e.x << "," << e.y << "," << e.z;
    }
}

class TransformTest : public ::testing::Test {
protected:
    TransformTest() {
        parent.transform().localPosition = {10, 0, 0};
        parent.transform().localRotation = rt::Quat::euler(0, 90, 0);
        parent.transform().localScale = {2, 3, 4};
    }
    rt::World world;
    rt::SceneObject& parent = world.createObject("parent");
    rt::SceneObject& child = world.createObject("child");
};

TEST_F(TransformTest, PointsGoThroughScaleThenRotationThenPositionAndBack) {
    rt::Transform& p = parent.transform();
    // (1,1,1) scaled to (2,3,4), turned 90 about y to (4,3,-2), moved by (10,0,0).
    expectNear(p.transformPoint({1, 1, 1}), {14, 3, -2}, "to world");
    expectNear(p.inverseTransformPoint({14, 3, -2}), {1, 1, 1}, "to local");
    child.setParent(&parent);
    // Scaled by 4 along z to (0,0,4), turned to (4,0,0), then moved by 10 along x to (14,0,0).
    child.transform().localPosition = {0, 0, 1};
    expectNear(child.transform().position(), {14, 0, 0}, "child position");
}

TEST_F(TransformTest, ReparentingCanKeepTheWorldPlacement) {
    child.transform().localPosition = {1, 2, 3};
    child.transform().localRotation = rt::Quat::euler(0, 30, 0);
    child.transform().localScale = {4, 6, 8};
    // With true the local values are rewritten to hold the world placement. Scale is divided
    // component by component, (4,6,8) by (2,3,4), whatever the turn between the two.
    child.setParent(&parent, true);
    expectNear(child.transform().position(), {1, 2, 3}, "position kept");
    EXPECT_LT(rt::angle(child.transform().rotation(), rt::Quat::euler(0, 30, 0)), 0.05f);
    expectNear(child.transform().lossyScale(), {4, 6, 8}, "scale kept");
    expectNear(child.transform().localScale, {2, 2, 2}, "local scale under the parent");
    child.setParent(nullptr, true);
    expectNear(child.transform().localPosition, {1, 2, 3}, "back at the root");
    expectNear(child.transform().localScale, {4, 6, 8}, "root scale");
}

TEST_F(TransformTest, ReparentingUnderAParentScaledToNothingStaysFinite) {
    // No local x scale can give a world scale of 3 under a parent scale of 0, so the child's own 3
    // is kept instead of 3/0.
    parent.transform().localScale = {0, 1, 1};
    child.transform().localScale = {3, 3, 3};
    child.setParent(&parent, true);
    rt::Vec3 s = child.transform().localScale;
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z));
    expectNear(s, {3, 3, 3}, "kept for when the parent grows");
    // The offset (-10,0,0) turned back by 90 about y has an x of about 0, which a plain division
    // by the parent's scale would turn into 0/0.
    rt::Vec3 p = child.transform().localPosition;
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

}  // namespace
