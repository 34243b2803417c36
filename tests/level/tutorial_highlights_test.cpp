// The first level's tutorial as a new player sees it: each highlighted element stands where its control
// stands and looks like it (the map and the clock show their own pictures through theirs), so that the
// ones already shown read as the HUD to come; only the step under way glows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level_scene.h"
#include "tutorial/tutorial.h"

namespace level_test {
namespace {

using game::Tutorial;
using rt::SceneObject;

// The steps in order: the highlight as the tutorial holds it, the callout's handler, the control it
// stands for, and whether that control is a display that shows through its highlight.
struct Step {
    rt::Ref<SceneObject> Tutorial::*highlight;
    const char* dismiss;
    const char* control;
    bool live;
};
const Step kSteps[] = {
    {&Tutorial::_map, "hideMapCountIndicator", "HUD/Map", true},
    {&Tutorial::_pauseBtn, "hidePauseCountIndicator", "HUD/Pause", false},
    {&Tutorial::_timmer, "hideTimeIndicator", "HUD/Clock", true},
    {&Tutorial::_race, "hideRaceIndicator", "HUD/Driving Controls/Accelerate", false},
    {&Tutorial::_brake, "hideBrakeIndicator", "HUD/Driving Controls/Brake", false},
    {&Tutorial::_left, "hideLeftIndicator", "HUD/Driving Controls/Left", false},
    {&Tutorial::_right, "hideRightIndicator", "HUD/Driving Controls/Right", false},
};

// One thing drawn: where it stands from the top left of what it belongs to, and how it looks.
struct Mark {
    rt::Rect at;
    rt::Color color;
    std::string text;
    float fontSize = 0;
    bool bold = false;
};

class TutorialHighlights : public ::testing::Test, public LevelScene {
protected:
    Tutorial& tutorial() { return *world.findObjectOfType<Tutorial>(true); }
    SceneObject& highlight(const Step& s) { return *(tutorial().*s.highlight); }
    // The ring round it; whether it shows now.
    bool glows(const Step& s) {
        SceneObject* ring = highlight(s).find("Glow");
        return ring && ring->activeInHierarchy();
    }
    void tapThrough(const Step& s) {
        ASSERT_TRUE(driver.runUntil([&] { return driver.findTappable("Tutorial", s.dismiss, {}); }, 8))
            << s.dismiss;
        ASSERT_TRUE(driver.tap(std::string("HUD/Tutorial/") + s.dismiss));
    }
    // What `o` and its parts draw, the ring that marks the step under way aside; whether they are on
    // the screen now or not (the driving controls are hidden while the tutorial plays).
    std::vector<Mark> looks(const SceneObject& o) {
        std::vector<Mark> out;
        collect(o, world.ui().screenRect(o), out);
        return out;
    }
    void collect(const SceneObject& o, rt::Rect origin, std::vector<Mark>& out) {
        rt::Rect r = world.ui().screenRect(o);
        rt::Rect at{r.x - origin.x, r.y - origin.y, r.width, r.height};
        if (const auto* image = o.getComponent<rt::Image>(); image && image->enabled() && image->color.a > 0)
            out.push_back({at, image->color});
        if (const auto* text = o.getComponent<rt::Text>(); text && text->enabled() && !text->text.empty())
            out.push_back({at, text->color, text->text, text->fontSize, text->bold});
        for (int i = 0; i < o.childCount(); ++i) {
            const SceneObject& part = o.child(i);
            if (part.activeSelf() && part.name() != "Glow") collect(part, origin, out);
        }
    }
    static void expectNear(rt::Rect a, rt::Rect b, const std::string& what) {
        EXPECT_NEAR(a.x, b.x, 0.5f) << what;
        EXPECT_NEAR(a.y, b.y, 0.5f) << what;
        EXPECT_NEAR(a.width, b.width, 0.5f) << what;
        EXPECT_NEAR(a.height, b.height, 0.5f) << what;
    }
};

TEST_F(TutorialHighlights, EachStandsWhereItsControlStandsAndLooksLikeIt) {
    for (const ScreenShape& shape : kScreenShapes) {
        SCOPED_TRACE(shape.name());
        showOn(shape);
        startLevel(1, 0, false);
        for (int n = 0; n < 6; ++n) tapThrough(kSteps[n]);
        ASSERT_TRUE(
            driver.runUntil([&] { return driver.findTappable("Tutorial", kSteps[6].dismiss, {}); }, 1));
        for (const Step& s : kSteps) {
            SCOPED_TRACE(s.control);
            SceneObject& shown = highlight(s);
            ASSERT_TRUE(shown.activeInHierarchy()) << "it stays on screen after its step";
            SceneObject* control = world.find(s.control);
            ASSERT_NE(control, nullptr);
            rt::Rect place = world.ui().screenRect(shown);
            expectNear(place, world.ui().screenRect(*control), "in the control's place");
            std::vector<Mark> copy = looks(shown), original = looks(*control);
            if (s.live) {
                EXPECT_TRUE(copy.empty()) << "nothing over the display's own picture";
                continue;
            }
            ASSERT_FALSE(original.empty());
            ASSERT_EQ(copy.size(), original.size());
            for (size_t i = 0; i < copy.size(); ++i) {
                expectNear(copy[i].at, original[i].at, "part " + std::to_string(i));
                EXPECT_EQ(copy[i].color, original[i].color) << "part " << i;
                EXPECT_EQ(copy[i].text, original[i].text) << "part " << i;
                EXPECT_EQ(copy[i].fontSize, original[i].fontSize) << "part " << i;
                EXPECT_EQ(copy[i].bold, original[i].bold) << "part " << i;
            }
            // A picture of the control, not the control: a press on it drives nothing.
            EXPECT_EQ(world.ui().buttonAt({place.x + place.width / 2, place.y + place.height / 2}), nullptr);
        }
    }
}

// The ring goes round the control, and the callout beside it leaves it whole, at every screen shape.
TEST_F(TutorialHighlights, OnlyTheStepUnderWayGlowsAndItsCalloutLeavesTheRingClear) {
    for (const ScreenShape& shape : kScreenShapes) {
        SCOPED_TRACE(shape.name());
        showOn(shape);
        prefs().setInt(game::key::kOn, 0);  // the shape before saw the tutorial through
        startLevel(1, 0, false);
        for (size_t n = 0; n < std::size(kSteps); ++n) {
            const Step& s = kSteps[n];
            ASSERT_TRUE(driver.runUntil([&] { return driver.findTappable("Tutorial", s.dismiss, {}); }, 8));
            ASSERT_TRUE(glows(s)) << s.control;
            rt::Rect ring = world.ui().screenRect(*highlight(s).find("Glow"));
            rt::Rect inside = world.ui().screenRect(highlight(s));
            EXPECT_LT(ring.x, inside.x) << "round the control, not over it: " << s.control;
            EXPECT_GT(ring.x + ring.width, inside.x + inside.width) << s.control;
            rt::Rect callout = world.ui().screenRect(*world.find(std::string("HUD/Tutorial/") + s.dismiss));
            bool apart = callout.x >= ring.x + ring.width || ring.x >= callout.x + callout.width ||
                         callout.y >= ring.y + ring.height || ring.y >= callout.y + callout.height;
            EXPECT_TRUE(apart) << "the callout covers the ring of " << s.control;
            for (size_t before = 0; before < n; ++before)
                EXPECT_FALSE(glows(kSteps[before])) << kSteps[before].control << " during " << s.control;
            tapThrough(s);
        }
        EXPECT_FALSE(hud().tutorial->activeSelf());
    }
}

}  // namespace
}  // namespace level_test
