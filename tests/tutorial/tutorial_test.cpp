// The first level's tutorial, tapped through the way a new player does: seven indicators, each tap
// heard, the next element 0.2 s later; then (or at once on skip) the normal controls, "On", the siren
// and, 5 s later, the top banner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/fake_networks.h"
#include "content/ads_rig.h"
#include "content/ui_kit.h"
#include "level/hud_camera_script.h"
#include "platform/audio.h"
#include "platform/scene_object.h"
#include "platform/scenes.h"
#include "progress/keys.h"
#include "support/played_world.h"
#include "tutorial/tutorial.h"

namespace {

using game::Tutorial;
using rt::SceneObject;

// The seven steps in order: the element and its indicator, as the overlay names and the tutorial
// holds them, and the handler the indicator's tap calls.
struct Step {
    const char* element;
    const char* indicator;
    rt::Ref<SceneObject> Tutorial::*elementField;
    rt::Ref<SceneObject> Tutorial::*indicatorField;
    const char* dismiss;
};
const Step kSteps[] = {
    {"Map", "MapIndicator", &Tutorial::_map, &Tutorial::_mapIndicator, "hideMapCountIndicator"},
    {"Pause", "PauseIndicator", &Tutorial::_pauseBtn, &Tutorial::_pauseBtnIndicator,
     "hidePauseCountIndicator"},
    {"Timer", "TimerIndicator", &Tutorial::_timmer, &Tutorial::_timmerIndicator, "hideTimeIndicator"},
    {"Race", "RaceIndicator", &Tutorial::_race, &Tutorial::_raceButtonIndicator, "hideRaceIndicator"},
    {"Brake", "BrakeIndicator", &Tutorial::_brake, &Tutorial::_brakeIndicator, "hideBrakeIndicator"},
    {"Left", "LeftIndicator", &Tutorial::_left, &Tutorial::_leftButtonIndicator, "hideLeftIndicator"},
    {"Right", "RightIndicator", &Tutorial::_right, &Tutorial::_rightButtonIndicator, "hideRightIndicator"},
};
constexpr int kStepCount = 7;
constexpr int kTimerStep = 2;
// 0.2 s and 5 s at 60 frames a second.
constexpr int kStepFrames = 12;
constexpr int kBannerFrames = 300;
const std::string kBannerAtTop = "banner.position Top";

SceneObject& tapTarget(rt::SceneBuilder& b, const std::string& name, SceneObject& parent, rt::Vec2 pos,
                       Tutorial& tutorial, const char* handler) {
    SceneObject& o = content::uiObject(b, name, parent, content::anchor::kCentre, pos, {120, 80});
    content::button(o, &content::fill(o, rt::Color::white())).addListener(tutorial, handler);
    return o;
}

// A level HUD with its siren off, the normal controls hidden and the tutorial overlay authored
// inactive, as the level scene holds them before the HUD switches the overlay on. The HUD itself
// stands still (disabled): the tutorial only reaches its instance, its siren and its flag.
void buildLevel(rt::SceneBuilder& b) {
    content::addAdsRig(b);
    SceneObject& hud = b.object("Hud");
    auto& script = hud.addComponent<game::HudCameraScript>();
    script.setEnabled(false);
    SceneObject& siren = b.object("Siren", &hud);
    script.source = siren.addComponent<rt::AudioSource>();
    siren.setActive(false);
    SceneObject& controls = b.object("MainControl");
    controls.setActive(false);

    SceneObject& canvas = b.object("Canvas");
    canvas.addComponent<rt::Canvas>();
    canvas.addComponent<rt::RectTransform>().stretch();
    SceneObject& overlay = content::fullScreen(b, "Tutorial", canvas);
    auto& tutorial = overlay.addComponent<Tutorial>();
    tutorial._tutorial = overlay;
    tutorial._mainControl = controls;
    float x = -450;
    for (const Step& s : kSteps) {
        SceneObject& element =
            content::uiObject(b, s.element, overlay, content::anchor::kCentre, {x, 200}, {120, 80});
        element.setActive(false);
        SceneObject& indicator = tapTarget(b, s.indicator, overlay, {x, 100}, tutorial, s.dismiss);
        indicator.setActive(false);
        tutorial.*s.elementField = element;
        tutorial.*s.indicatorField = indicator;
        x += 150;
    }
    SceneObject& tap = b.object("TapSound", &overlay);
    auto& sound = tap.addComponent<rt::AudioSource>();
    sound.playOnAwake = false;
    tutorial._audioSource = sound;
    tutorial.skipButton = tapTarget(b, "Skip", overlay, {500, -300}, tutorial, "OnSkip");
    overlay.setActive(false);
}

class TutorialTest : public ::testing::Test {
protected:
    TutorialTest() {
        level.world.device().setPlatform(rt::Platform::Android);
        level.world.scenes().add("Level", buildLevel);
        level.world.scenes().load("Level");
        level.driver.tick();
    }
    // What the HUD does in level 1 while "On" is not 1.
    void openOverlay() {
        level.at("Canvas/Tutorial").setActive(true);
        level.driver.tick();
    }
    void tap(const std::string& name) { level.driver.tap("Canvas/Tutorial/" + name); }
    bool shown(const std::string& name) { return level.at("Canvas/Tutorial/" + name).activeSelf(); }
    int taps() { return level.at("Canvas/Tutorial/TapSound").getComponent<rt::AudioSource>()->playCount(); }
    int bannerRequests() const {
        int n = 0;
        for (const std::string& call : fakes.calls.list) n += call == kBannerAtTop;
        return n;
    }
    game::HudCameraScript& hud() { return *game::HudCameraScript::instance; }
    // After the overlay has closed: the normal controls, "On", the siren, and the banner 5 s after the
    // tap that closed it, `framesSince` frames ago (the tap's own frame included).
    void expectFinished(int framesSince = 1) {
        EXPECT_FALSE(level.at("Canvas/Tutorial").activeSelf());
        EXPECT_TRUE(level.at("MainControl").activeSelf());
        EXPECT_EQ(level.world.prefs().getInt(game::key::kOn), 1);
        EXPECT_TRUE(hud().isSiren);
        EXPECT_TRUE(level.at("Hud/Siren").activeSelf());
        level.driver.run((kBannerFrames - 1 - framesSince) / 60.0);
        EXPECT_EQ(bannerRequests(), 0) << "the banner waits 5 s";
        level.driver.tick();
        EXPECT_EQ(bannerRequests(), 1);
        level.driver.run(6);
        EXPECT_EQ(bannerRequests(), 1);
    }

    test_support::PlayedWorld level;
    ads_test::Fakes fakes{level.world};
};

TEST_F(TutorialTest, NothingShowsUntilTheHudOpensTheOverlay) {
    for (const Step& s : kSteps) EXPECT_FALSE(shown(s.element)) << s.element;
    openOverlay();
    EXPECT_TRUE(shown("Map"));
    EXPECT_TRUE(shown("MapIndicator"));
    EXPECT_FALSE(shown("Pause"));
    EXPECT_EQ(taps(), 0);
    EXPECT_FALSE(hud().isSiren);
}

TEST_F(TutorialTest, SevenTapsWalkThroughEveryElementThenTheControlsComeBack) {
    openOverlay();
    int heard = 0;
    for (int i = 0; i < kStepCount; ++i) {
        SCOPED_TRACE(kSteps[i].indicator);
        ASSERT_TRUE(shown(kSteps[i].indicator));
        tap(kSteps[i].indicator);
        EXPECT_FALSE(shown(kSteps[i].indicator));
        EXPECT_EQ(taps(), ++heard) << "each tap is heard once";
        if (i == kStepCount - 1) break;
        const Step& next = kSteps[i + 1];
        level.driver.run((kStepFrames - 2) / 60.0);  // the tap played one frame already
        EXPECT_FALSE(shown(next.element));
        EXPECT_FALSE(shown(next.indicator));
        level.driver.tick();
        EXPECT_TRUE(shown(next.element)) << "0.2 s after the tap";
        EXPECT_TRUE(shown(next.indicator));
        if (i + 1 == kTimerStep) {
            EXPECT_EQ(taps(), ++heard) << "the timer is heard as it shows";
        }
        EXPECT_EQ(taps(), heard);
    }
    EXPECT_EQ(taps(), kStepCount + 1);
    for (const Step& s : kSteps) EXPECT_TRUE(shown(s.element)) << s.element;
    expectFinished();
}

TEST_F(TutorialTest, SkipClosesAtOnceWithoutASound) {
    openOverlay();
    tap("Skip");
    EXPECT_EQ(taps(), 0);
    EXPECT_FALSE(shown("Pause"));
    expectFinished();
}

TEST_F(TutorialTest, SkipJustAfterATapStillShowsTheNextElement) {
    openOverlay();
    tap("MapIndicator");
    level.driver.run(5 / 60.0);
    tap("Skip");
    EXPECT_FALSE(level.at("Canvas/Tutorial").activeSelf());
    EXPECT_FALSE(shown("Pause"));
    level.driver.run(6 / 60.0);
    EXPECT_TRUE(shown("Pause")) << "the step the tap scheduled still runs";
    EXPECT_TRUE(shown("PauseIndicator"));
    EXPECT_FALSE(shown("Timer"));
    EXPECT_EQ(taps(), 1);
    expectFinished(1 + 6);
}

}  // namespace
