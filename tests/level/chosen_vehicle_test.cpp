// The ambulance driven is the one chosen on the turntable: its own model, in its own paint, the only
// one switched on, with the chase camera behind it.
#include <gtest/gtest.h>

#include "content/menu_data.h"
#include "level/level_scene.h"
#include "platform/drive/chase_camera.h"
#include "platform/mesh.h"
#include "platform/scene_object.h"

namespace {

TEST(ChosenVehicle, IsDrivenInItsOwnModelAndPaint) {
    for (int chosen : {0, 1, 5}) {
        SCOPED_TRACE(chosen);
        level_test::LevelScene level;
        level.startLevel(3, chosen);
        content::MenuData data = content::loadMenuData(level.world.assetDir(), level.world.log());
        const auto& vehicles = level.hud().vehicles;
        ASSERT_EQ(vehicles.size(), data.vehicles.size());
        for (size_t i = 0; i < vehicles.size(); ++i)
            EXPECT_EQ(vehicles[i]->activeSelf(), static_cast<int>(i) == chosen) << i;
        rt::SceneObject& car = *vehicles[chosen];
        const auto* body = car.find("Body");
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->getComponent<rt::MeshFilter>()->mesh->name, data.vehicles[chosen].model);
        EXPECT_EQ(body->getComponent<rt::MeshRenderer>()->material.color, data.vehicles[chosen].color);
        auto* chase = level.world.findObjectOfType<rt::ChaseCamera>(true);
        ASSERT_NE(chase, nullptr);
        EXPECT_EQ(chase->target.get(), &car);
    }
}

}  // namespace
