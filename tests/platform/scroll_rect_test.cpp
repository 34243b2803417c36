// The scroll view as a finger meets it: drags that take the press from the button below, taps that do
// not, glides, pull-backs past the ends and snapping to whole items.
#include <gtest/gtest.h>

#include <string>

#include "platform/driver.h"
#include "platform/scroll_rect.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace {

class Picks : public rt::Component {
    RT_CLASS(Picks)
public:
    static void describe(rt::Describer<Picks>& d) { d.base<rt::Component>().method("Pick", &Picks::pick); }
    void pick(int item) {
        ++count;
        last = item;
    }
    int count = 0;
    int last = -1;
};

// A view 600 units wide in the middle of the screen; its list is 1500 wide, pinned at its left edge,
// with a button every 300 units, the first one in the middle of the view.
class ScrollRectTest : public ::testing::Test {
protected:
    ScrollRectTest() {
        world.device().setScreenSize(1280, 720);
        canvas.addComponent<rt::Canvas>();
        canvas.addComponent<rt::RectTransform>().stretch();
        view.addComponent<rt::RectTransform>().place({0.5f, 0.5f}, {0, 0}, {600, 200});
        view.addComponent<rt::Image>();
        view.addComponent<rt::RectMask>();
        content = &list.addComponent<rt::RectTransform>();
        content->place({0, 0.5f}, {0, 0}, {1500, 200});
        content->pivot = {0, 0.5f};
        for (int i = 0; i < 5; ++i) {
            auto& item = world.createObject("Item" + std::to_string(i), &list);
            item.addComponent<rt::RectTransform>().place({0, 0.5f}, {300.0f + 300.0f * i, 0}, {260, 180});
            item.addComponent<rt::Image>();
            item.addComponent<rt::Button>().addListener(picks, "Pick", i);
        }
        scroll.content = rt::Ref<rt::RectTransform>(content);
        driver.tick();
    }
    float position() const { return content->anchoredPosition.x; }
    // A finger that goes down in the middle of the view, moves by `by` over `seconds` and lifts.
    void drag(float by, double seconds) {
        driver.pointerDown({640, 360});
        driver.pointerMove({640 + by, 360}, seconds);
        driver.pointerUp({640 + by, 360});
    }

    rt::World world;
    rt::Driver driver{world};
    Picks& picks = world.createObject("Picks").addComponent<Picks>();
    rt::SceneObject& canvas = world.createObject("Canvas");
    rt::SceneObject& view = world.createObject("View", &canvas);
    rt::SceneObject& list = world.createObject("List", &view);
    rt::RectTransform* content = nullptr;
    rt::ScrollRect& scroll = view.addComponent<rt::ScrollRect>();
};

TEST_F(ScrollRectTest, ADragMovesTheListWithTheFingerAndTheButtonUnderItDoesNotClick) {
    scroll.inertia = false;
    drag(-250, 0.5);
    EXPECT_FLOAT_EQ(position(), -250);
    EXPECT_EQ(picks.count, 0);
    EXPECT_FALSE(scroll.dragging());
}

TEST_F(ScrollRectTest, ATapOrAWobbleBelowTheThresholdStillClicks) {
    drag(0, 0);
    drag(-8, 0.1);
    EXPECT_EQ(picks.count, 2);
    EXPECT_EQ(picks.last, 0);
    EXPECT_FLOAT_EQ(position(), 0);
}

TEST_F(ScrollRectTest, AFlickGlidesOnSlowingDownAndStops) {
    drag(-150, 0.1);
    float released = position();
    driver.run(0.2);
    EXPECT_LT(position(), released) << "it glides on";
    driver.run(5);
    float rest = position();
    driver.run(0.5);
    EXPECT_FLOAT_EQ(position(), rest);
    EXPECT_FALSE(scroll.moving());
    EXPECT_GE(rest, -900);
}

TEST_F(ScrollRectTest, PastAnEndTheListFollowsLessAndIsPulledBack) {
    driver.pointerDown({640, 360});
    driver.pointerMove({840, 360}, 0.5);
    EXPECT_GT(position(), 0);
    EXPECT_LT(position(), 120) << "a pull past the start stretches, it does not follow";
    driver.pointerUp({840, 360});
    driver.run(1);
    EXPECT_FLOAT_EQ(position(), 0);
}

TEST_F(ScrollRectTest, WithASnapIntervalTheListComesToRestOnAWholeItem) {
    scroll.snapInterval = 300;
    struct Case {
        float from, drag;
        double seconds;
        float rest;
    } cases[] = {
        {0, -100, 1.0, 0},         // a slow short drag settles back
        {0, -200, 1.0, -300},      // a slow drag past half an item goes on to it
        {0, -100, 0.05, -300},     // a flick reaches the next item
        {0, -400, 0.05, -600},     // a glide of one item at most past where the finger let go
        {-600, -600, 0.05, -900},  // and never past the last one
        {-900, 200, 1.0, -600},
    };
    for (const Case& c : cases) {
        scroll.jumpTo(c.from, 0);
        drag(c.drag, c.seconds);
        driver.run(1.5);
        EXPECT_FLOAT_EQ(position(), c.rest)
            << "from " << c.from << ", drag " << c.drag << " over " << c.seconds << " s";
        EXPECT_FALSE(scroll.moving());
    }
    EXPECT_EQ(picks.count, 0);
}

TEST_F(ScrollRectTest, APressOnWhatCoversTheViewDoesNotScrollIt) {
    auto& cover = world.createObject("Cover", &canvas);
    cover.addComponent<rt::RectTransform>().stretch();
    cover.addComponent<rt::Image>();
    drag(-250, 0.5);
    EXPECT_FLOAT_EQ(position(), 0);
}

TEST_F(ScrollRectTest, JumpAndGlideToAPlace) {
    scroll.jumpTo(-420, 0);
    EXPECT_FLOAT_EQ(position(), -420);
    driver.run(1);
    EXPECT_FLOAT_EQ(position(), -420) << "a jump stays where it lands";
    scroll.glideTo(-3000, 0);
    driver.run(0.05);
    EXPECT_GT(position(), -900);
    driver.run(1);
    EXPECT_FLOAT_EQ(position(), -900) << "kept in bounds";
    scroll.jumpTo(200, 0);
    driver.run(1);
    EXPECT_FLOAT_EQ(position(), 0) << "a jump past an end is pulled back";
}

}  // namespace
