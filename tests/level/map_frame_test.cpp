// The HUD's map in its corner: what it draws stays on the map, clear of the screen's corner beside it,
// at every screen shape and wherever the destination's pin and distance go.
#include <gtest/gtest.h>

#include <vector>

#include "level/mini_map.h"
#include "level_scene.h"

namespace level_test {
namespace {

class MapFrame : public ::testing::Test, public LevelScene {
protected:
    // Every graphic under `o` that draws something.
    static void drawn(const rt::SceneObject& o, std::vector<const rt::Graphic*>& out) {
        std::vector<rt::Graphic*> all;
        o.getComponentsInChildren(all);
        for (const rt::Graphic* g : all) {
            const auto* text = dynamic_cast<const rt::Text*>(g);
            if (g->enabled() && g->color.a > 0 && (!text || !text->text.empty())) out.push_back(g);
        }
    }
};

TEST_F(MapFrame, NothingOfTheMapStandsAboveOrLeftOfItsFrame) {
    for (const ScreenShape& shape : kScreenShapes) {
        SCOPED_TRACE(shape.name());
        showOn(shape);
        startLevel(1);
        driver.run(5.5);
        rt::SceneObject& frame = *world.find("HUD/Map");
        auto* map = world.findObjectOfType<game::MiniMap>();
        ASSERT_NE(map, nullptr);
        ASSERT_TRUE(map->distance->object().activeInHierarchy()) << "the distance is shown";
        // Straight on past the turn: the pin goes to the map's edge and its distance with it.
        world.input().press(rt::Key::Up);
        for (int look = 0; look < 9; ++look) {
            driver.run(1);
            rt::Rect box = world.ui().screenRect(frame);
            std::vector<const rt::Graphic*> graphics;
            drawn(frame, graphics);
            ASSERT_FALSE(graphics.empty());
            for (const rt::Graphic* g : graphics) {
                rt::Rect r = world.ui().screenRect(g->object());
                EXPECT_GE(r.x, box.x - 0.5f) << g->object().path() << " at second " << look;
                EXPECT_GE(r.y, box.y - 0.5f) << g->object().path() << " at second " << look;
            }
            rt::Rect distance = world.ui().screenRect(map->distance->object());
            EXPECT_LE(distance.x + distance.width, box.x + box.width + 0.5f);
            EXPECT_LE(distance.y + distance.height, box.y + box.height + 0.5f);
        }
        EXPECT_TRUE(map->pinnedToEdge) << "the drive took the pin to the map's edge";
        world.input().release(rt::Key::Up);
    }
}

}  // namespace
}  // namespace level_test
