// Which item of a list shows its details: the one 0.8 to 1.2 world units left of the centre marker,
// bounds included, measured each physics step.
#include <gtest/gtest.h>

#include <string>

#include "menus/scroll_rect_snap.h"
#include "platform/driver.h"
#include "platform/scene_object.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace {

using game::ScrollRectSnap;

// Places items at chosen distances from a marker, plays a few physics steps, then reads the
// distance recorded for each item and which of its children are active. The fixture supplies a
// canvas with the marker at its middle and an empty list, which the tests fill through btn;
// distance[i] belongs to btn[i]. Distances are positive to the left of the marker and negative to
// the right.
struct Case {
    float leftOfMarker;
    bool shown;
};

class ScrollRectSnapTest : public ::testing::Test {
protected:
    ScrollRectSnapTest() {
        canvas.addComponent<rt::Canvas>();
        canvas.addComponent<rt::RectTransform>().stretch();
        marker.addComponent<rt::RectTransform>().place({0.5f, 0.5f}, {0, 0}, {10, 10});
        snap.center = marker.getComponent<rt::RectTransform>();
    }
    // An item with three detail children and one more, at a world x (the marker stands at 0).
    rt::SceneObject& item(float x, int children = 4) {
        // The number is the list's size before this item joins it, so the first is Item0 and names
        // follow the index in btn.
        auto& o = world.createObject("Item" + std::to_string(snap.btn.size()));
        o.transform().localPosition = {x, 0, 0};
        for (int c = 0; c < children; ++c) world.createObject("Part" + std::to_string(c), &o);
        snap.btn.push_back(rt::Ref<rt::SceneObject>(o));
        return o;
    }
    // Must stay the first member: the driver and the three objects below are initialised from it
    // in declaration order, and the marker also needs the canvas before it.
    rt::World world;
    rt::Driver driver{world};
    rt::SceneObject& canvas = world.createObject("Canvas");
    rt::SceneObject& marker = world.createObject("Marker", &canvas);
    ScrollRectSnap& snap = world.createObject("List").addComponent<ScrollRectSnap>();
};

TEST_F(ScrollRectSnapTest, TheWindowIncludesItsBoundsAndLiesLeftOfTheMarker) {
    const Case cases[] = {{0.8f, true},   {1.2f, true},  {1.0f, true},  {0.79f, false},
                          {1.25f, false}, {0.0f, false}, {-1.0f, false}};
    // Negated because left is negative x: 0.8 puts the item at x = -0.8, while -1.0 puts it at x =
    // 1, right of the marker, where being one unit away must not count.
    for (const Case& c : cases) item(-c.leftOfMarker);
    driver.run(0.1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_FLOAT_EQ(snap.distance[i], cases[i].leftOfMarker);
        rt::SceneObject& o = *snap.btn[i];
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(o.child(c).activeSelf(), cases[i].shown)
                << "item " << cases[i].leftOfMarker << " child " << c;
        EXPECT_TRUE(o.child(3).activeSelf()) << "only the first three are details";
    }
}

TEST_F(ScrollRectSnapTest, AnItemThatMovesIntoOrOutOfTheWindowChangesAtTheNextPhysicsStep) {
    // The item goes from 1.3 left, beyond the window, to 1 inside it, then to 0.5, too near the
    // marker, so both edges are crossed.
    rt::SceneObject& o = item(-1.3f);
    driver.run(0.05);
    EXPECT_FALSE(o.child(0).activeSelf());
    o.transform().localPosition = {-1, 0, 0};
    driver.run(0.05);
    EXPECT_TRUE(o.child(0).activeSelf());
    o.transform().localPosition = {-0.5f, 0, 0};
    driver.run(0.05);
    EXPECT_FALSE(o.child(0).activeSelf());
}

TEST_F(ScrollRectSnapTest, ItemsOnTheCanvasAreMeasuredInItsWorldUnits) {
    canvas.getComponent<rt::Canvas>()->referencePixelsPerUnit = 250;
    auto& card = world.createObject("Card", &canvas);
    card.addComponent<rt::RectTransform>().place({0.5f, 0.5f}, {-250, 0}, {200, 200});
    for (int c = 0; c < 3; ++c) world.createObject("Detail", &card);
    snap.btn.push_back(rt::Ref<rt::SceneObject>(card));
    driver.run(0.05);
    // 250 canvas pixels left at 250 pixels per unit is 1 world unit, inside the window; measured
    // in pixels the card would be far outside it.
    EXPECT_FLOAT_EQ(snap.distance[0], 1);
    EXPECT_TRUE(card.child(2).activeSelf());
}

TEST_F(ScrollRectSnapTest, AnItemWithFewerThanThreeChildrenShowsWhatItHas) {
    // Starts 2 units left, outside the window, so its only child has to be hidden and later shown
    // without reaching for a second or third.
    rt::SceneObject& o = item(-2, 1);
    driver.run(0.05);
    EXPECT_FALSE(o.child(0).activeSelf());
    o.transform().localPosition = {-1, 0, 0};
    driver.run(0.05);
    EXPECT_TRUE(o.child(0).activeSelf());
    EXPECT_FALSE(world.log().contains(rt::LogLevel::Error, ""));
}

}  // namespace
