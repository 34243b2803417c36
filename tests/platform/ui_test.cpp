// The UI model: layout on the reference canvas, hit-testing, pressable buttons, input edges, tweens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace {

// A target for click listeners that records what reached it. Describing a method gives it the name
// a listener asks for, so "OnPlay" works where the C++ name onPlay would not; a listener added by
// member pointer needs no such string.
class Clicks : public rt::Component {
    RT_CLASS(Clicks)
public:
    static void describe(rt::Describer<Clicks>& d) {
        d.base<rt::Component>().method("OnPlay", &Clicks::onPlay).method("Pick", &Clicks::pick);
    }
    void onPlay() { ++plays; }
    void pick(int n) { picked = n; }
    int plays = 0;
    int picked = 0;
};

// One canvas stretched over the screen with a 200 x 100 button in its middle, and a counter for
// its clicks. The fixture sets no screen size, so tests that leave it out run on the device's
// default and count on (640, 360) lying on the button.
class UiTest : public ::testing::Test {
protected:
    UiTest() {
        canvas.addComponent<rt::Canvas>();
        canvas.addComponent<rt::RectTransform>().stretch();
        button.addComponent<rt::RectTransform>().place({0.5f, 0.5f}, {0, 0}, {200, 100});
        button.addComponent<rt::Image>();
        auto& b = button.addComponent<rt::Button>();
        // The button starts with this one listener, so one click adds one to plays; the tests that
        // count listeners or clicks build on that.
        b.addListener(clicks, "OnPlay");
    }
    // Press and release both arrive before the tick, which then has to handle a whole tap in a
    // single frame. Clicks can be counted right after this returns.
    void tapAt(rt::Vec2 p) {
        world.input().pressPointer(p);
        world.input().releasePointer(p);
        world.tick(1.0f / 60);
    }
    // Declared first because the members below are references to objects the world creates;
    // members are initialised in the order they are declared, and all of them before the
    // constructor's body runs.
    rt::World world;
    Clicks& clicks = world.createObject("logic").addComponent<Clicks>();
    rt::SceneObject& canvas = world.createObject("Canvas");
    rt::SceneObject& button = world.createObject("Play", &canvas);
};

// At 1280 x 720 a canvas unit is one pixel, so the left edge is (1280 - 200) / 2 = 540 and the top
// (720 - 100) / 2 = 310. At twice the size every number doubles.
TEST_F(UiTest, RectanglesScaleWithTheScreenHeight) {
    world.device().setScreenSize(1280, 720);
    EXPECT_EQ(world.ui().screenRect(button), (rt::Rect{540, 310, 200, 100}));
    world.device().setScreenSize(2560, 1440);
    EXPECT_EQ(world.ui().screenRect(button), (rt::Rect{1080, 620, 400, 200}));
    world.device().setScreenSize(1560, 720);  // a wider phone: the canvas widens, the height stays
    // The scale is still 1, and the extra 280 pixels move the middle by 140, from 540 to 680.
    EXPECT_EQ(world.ui().screenRect(button), (rt::Rect{680, 310, 200, 100}));
}

TEST_F(UiTest, TheReferenceCanvasFitsTheSafeAreaWholeAtEveryShape) {
    // A corner button and a bar as wide as the reference canvas: nothing laid out on the reference is
    // cut, from a 4:3 tablet to a 21:9 phone, and the margins a notch asks for stay clear.
    auto& corner = world.createObject("Corner", &canvas);
    // Anchored at the top right with its centre 60 in and 40 down, so on the reference canvas it
    // covers x 1170 to 1270 and y 10 to 70.
    corner.addComponent<rt::RectTransform>().place({1, 0}, {-60, 40}, {100, 60});
    auto& bar = world.createObject("Bar", &canvas);
    bar.addComponent<rt::RectTransform>().place({0.5f, 1}, {0, -50}, {1280, 100});
    auto& backdrop = world.createObject("Backdrop", &canvas);
    backdrop.addComponent<rt::RectTransform>().stretch();
    // A stretched rectangle would otherwise stop at the safe area's margins; with this set it
    // fills the whole screen, which the end of the loop checks under every case.
    backdrop.getComponent<rt::RectTransform>()->ignoresSafeArea = true;
    struct Case {
        int width, height;
        rt::SafeArea margins;
        rt::Vec2 canvasSize;
        rt::Rect corner, bar;
    };
    // The scale is the smaller of width / 1280 and height / 720, taken from the area the margins
    // leave. For 1024 x 768 that is 0.8, so the canvas is 768 / 0.8 = 960 high and the corner
    // button's left edge is 1170 * 0.8 = 936. With the notch it is 1040 / 720 = 1.444, the canvas
    // is 2148 / 1.444 = 1487.1 wide, and the bar starts at 96 + (1487.1 - 1280) / 2 * 1.444 =
    // 245.6.
    const Case cases[] = {
        {1280, 720, {}, {1280, 720}, {1170, 10, 100, 60}, {0, 620, 1280, 100}},
        {1024, 768, {}, {1280, 960}, {936, 8, 80, 48}, {0, 688, 1024, 80}},  // taller: fits by the width
        {2520, 1080, {}, {1680, 720}, {2355, 15, 150, 90}, {300, 930, 1920, 150}},
        // 96 pixels at each side and 40 at the bottom kept clear: the canvas fits the 2148 x 1040 left.
        {2340,
         1080,
         {96, 0, 96, 40},
         {1487.1f, 720},
         {2085.1f, 14.4f, 144.4f, 86.7f},
         {245.6f, 895.6f, 1848.9f, 144.4f}},
    };
    for (const Case& c : cases) {
        world.device().setScreenSize(c.width, c.height);
        // Set in each round, with empty margins too, so that none carry over from the case before.
        world.device().setSafeArea(c.margins);
        rt::Vec2 size = world.ui().canvasSize();
        EXPECT_NEAR(size.x, c.canvasSize.x, 0.5f) << c.width << "x" << c.height;
        EXPECT_NEAR(size.y, c.canvasSize.y, 0.5f) << c.width << "x" << c.height;
        for (auto [object, expected] : {std::pair{&corner, c.corner}, std::pair{&bar, c.bar}}) {
            rt::Rect r = world.ui().screenRect(*object);
            EXPECT_NEAR(r.x, expected.x, 0.1f) << object->name() << " at " << c.width << "x" << c.height;
            EXPECT_NEAR(r.y, expected.y, 0.1f) << object->name() << " at " << c.width << "x" << c.height;
            EXPECT_NEAR(r.width, expected.width, 0.1f)
                << object->name() << " at " << c.width << "x" << c.height;
            EXPECT_NEAR(r.height, expected.height, 0.1f)
                << object->name() << " at " << c.width << "x" << c.height;
        }
        rt::Rect whole = world.ui().screenRect(backdrop);
        EXPECT_NEAR(whole.x, 0, 0.01f) << "a backdrop reaches the screen's edges";
        EXPECT_NEAR(whole.y, 0, 0.01f);
        EXPECT_NEAR(whole.width, c.width, 0.01f);
        EXPECT_NEAR(whole.height, c.height, 0.01f);
    }
    // A press lands where the button is drawn, margins and all.
    world.device().setSafeArea({200, 50, 0, 0});
    // The screen is still the last case's 2340 x 1080. The point comes from the layout itself, so
    // this checks that drawing and hit-testing agree on the margins.
    tapAt(world.ui().screenRect(button).center());
    EXPECT_EQ(clicks.plays, 1);
    // Margins that would leave nothing are not heeded.
    world.device().setSafeArea({2000, 0, 2000, 0});
    // The side margins add up to 4000 on a screen 2340 wide, so the canvas falls back to the whole
    // screen.
    EXPECT_EQ(world.ui().canvasRect(), (rt::Rect{0, 0, 2340, 1080}));
}

TEST_F(UiTest, AParentsScaleShrinksWhatItHoldsAboutItsPivot) {
    world.device().setScreenSize(1280, 720);
    auto& popup = world.createObject("Popup", &canvas);
    popup.addComponent<rt::RectTransform>().place({0.5f, 0.5f}, {0, 0}, {400, 400});
    auto& ok = world.createObject("Ok", &popup);
    ok.addComponent<rt::RectTransform>().place({0.5f, 0.5f}, {100, 0}, {200, 100});
    ok.addComponent<rt::Image>();
    ok.addComponent<rt::Button>().addListener(clicks, "OnPlay");
    // The popup's middle is (640, 360) and this button's is 100 to the right of it, at 740, so it
    // spans 640 to 840.
    EXPECT_EQ(world.ui().screenRect(ok), (rt::Rect{640, 310, 200, 100}));
    popup.transform().localScale = {0.5f, 0.5f, 1};
    // Half the scale halves the offset from the popup's pivot as well as the size: the middle
    // moves to 690 and the width shrinks to 100. The left edge is 640 again only because offset
    // and half width are equal.
    EXPECT_EQ(world.ui().screenRect(ok), (rt::Rect{640, 335, 100, 50}));
    // A popup that is about to grow in from nothing has nothing to press yet.
    popup.transform().localScale = {0, 0, 1};
    // This point is on the popup's button at full scale but right of the fixture's own, which ends
    // at 740, so a click counted here can only come from the popup.
    tapAt({800, 360});
    EXPECT_EQ(clicks.plays, 0);
    popup.transform().localScale = rt::Vec3::one();
    tapAt({800, 360});
    EXPECT_EQ(clicks.plays, 1);
}

TEST_F(UiTest, APointerPressAndReleaseOnAButtonClicksIt) {
    tapAt({640, 360});
    EXPECT_EQ(clicks.plays, 1);
    tapAt({10, 10});
    EXPECT_EQ(clicks.plays, 1);
}

// The panel has an image but no button, which is enough to catch the press. It was created after
// the button under the same parent and so lies above it; once inactive it no longer catches
// anything.
TEST_F(UiTest, APanelOnTopBlocksTheButtonBelow) {
    auto& panel = world.createObject("Panel", &canvas);
    panel.addComponent<rt::RectTransform>().stretch();
    panel.addComponent<rt::Image>();
    tapAt({640, 360});
    EXPECT_EQ(clicks.plays, 0);
    panel.setActive(false);
    tapAt({640, 360});
    EXPECT_EQ(clicks.plays, 1);
}

TEST_F(UiTest, PressableNeedsActiveVisibleAndInteractable) {
    auto& b = *button.getComponent<rt::Button>();
    // The group sits on the canvas, not on the button, so this also checks that an ancestor's
    // alpha counts.
    auto& group = canvas.addComponent<rt::CanvasGroup>();
    EXPECT_TRUE(b.pressable());
    group.alpha = 0;
    EXPECT_FALSE(b.pressable());
    tapAt({640, 360});
    EXPECT_EQ(clicks.plays, 0);
    group.alpha = 1;
    b.interactable = false;
    EXPECT_FALSE(b.pressable());
    // Put back before the object is switched off, so that each condition is the only one failing
    // when it is checked.
    b.interactable = true;
    button.setActive(false);
    EXPECT_FALSE(b.pressable());
}

TEST_F(UiTest, ListenersCallDescribedMethodsWithTheirArgument) {
    auto& b = *button.getComponent<rt::Button>();
    b.addListener(clicks, "Pick", 7);
    b.addListener(clicks, &Clicks::onPlay);
    // Calls the listeners directly, with no pointer or tick. The fixture's listener and the one
    // added by member pointer each add a play, and the 7 stored with "Pick" is handed to it.
    b.click();
    EXPECT_EQ(clicks.plays, 2) << "once by name, once by member";
    EXPECT_EQ(clicks.picked, 7);
}

// A listener is found as it is added, so a scene with a wrong one fails as it is built.
TEST_F(UiTest, AListenerThatCannotBeCalledIsAProgrammersErrorWhenItIsAdded) {
    struct Case {
        const char* method;
        rt::Value argument;
        const char* message;
    };
    // The messages are searched for as parts of the full text, so the last two rows can leave out
    // its beginning. The rows cover an unknown name, a missing argument, one of the wrong type,
    // and one given to a method that takes none.
    const Case cases[] = {
        {"Missing", {}, "a click listener to \"logic\": Clicks has no method \"Missing\""},
        {"Pick", {}, "a click listener to \"logic\": Clicks.Pick cannot take the argument none"},
        {"Pick", std::string("seven"), "Clicks.Pick cannot take the argument \"seven\""},
        {"OnPlay", 3, "Clicks.OnPlay cannot take the argument 3"},
    };
    auto& b = *button.getComponent<rt::Button>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            b.addListener(clicks, c.method, c.argument);
            // Reached only when addListener returns instead of throwing.
            ADD_FAILURE() << "added";
        } catch (const rt::CheckFailure& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // Four refused listeners have left nothing behind in the list.
    EXPECT_EQ(b.onClick.size(), 1u) << "only the fixture's own";
}

TEST_F(UiTest, WorldPositionsCountCanvasUnitsFromTheCentreInTheCanvasUnitsOfAWorldUnit) {
    auto& item = world.createObject("Item", &canvas);
    // With y pointing down on the canvas, -50 puts the item above the centre, so its world y comes
    // out positive.
    item.addComponent<rt::RectTransform>().place({0.5f, 0.5f}, {150, -50}, {10, 10});
    // The result is in canvas units divided by the canvas's units per world unit, 150 / 100 = 1.5,
    // so it must be the same at every screen size.
    for (rt::Vec2 screen : {rt::Vec2{1280, 720}, rt::Vec2{2560, 1440}, rt::Vec2{1560, 720}}) {
        world.device().setScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        rt::Vec3 p = world.ui().worldPosition(item);
        EXPECT_FLOAT_EQ(p.x, 1.5f) << "y grows upwards in the world, downwards on the canvas";
        EXPECT_FLOAT_EQ(p.y, 0.5f);
    }
    canvas.getComponent<rt::Canvas>()->referencePixelsPerUnit = 300;
    // 150 canvas units at 300 to a world unit make 0.5.
    EXPECT_FLOAT_EQ(world.ui().worldPosition(item).x, 0.5f);
}

TEST_F(UiTest, AMaskHidesAndShieldsWhatLiesOutsideIt) {
    auto& view = world.createObject("View", &canvas);
    view.addComponent<rt::RectTransform>().place({0.5f, 0.5f}, {0, 0}, {100, 100});
    view.addComponent<rt::RectMask>();
    // The view is centred like the canvas, so the button stays at x 540 to 740 while only 590 to
    // 690 shows through the mask. That makes 560 a point on the button that is masked off.
    button.setParent(&view);
    tapAt({560, 360});  // on the button, outside the view
    EXPECT_EQ(clicks.plays, 0);
    tapAt({640, 360});
    EXPECT_EQ(clicks.plays, 1);
}

TEST_F(UiTest, ACancelledPressClicksNothing) {
    world.input().pressPointer({640, 360});
    // The UI takes up the press during a tick, so without this one there would be nothing to
    // cancel yet.
    world.tick(1.0f / 60);
    EXPECT_TRUE(button.getComponent<rt::Button>()->pressed());
    world.ui().cancelPress();
    EXPECT_FALSE(button.getComponent<rt::Button>()->pressed());
    world.input().releasePointer({640, 360});
    // The release still lands on the button, but the press it would complete has been dropped.
    world.tick(1.0f / 60);
    EXPECT_EQ(clicks.plays, 0);
}

// Goes there and back: a world point is projected to the screen, a ray is cast through that pixel,
// and walking the ray for the point's own distance must end at the point again. The screen point's
// z tells front from behind, positive in front of the camera.
TEST(CameraTest, AWorldPointShowsWhereTheRayThroughItsScreenPointLeads) {
    rt::World world;
    world.device().setScreenSize(1280, 720);
    auto& eye = world.createObject("Eye");
    auto& camera = eye.addComponent<rt::Camera>();
    eye.transform().localPosition = {1, 2, -10};
    eye.transform().lookAt({0, 1, 0});
    for (rt::Vec3 p : {rt::Vec3{0, 1, 0}, rt::Vec3{-3, 2.5f, 4}, rt::Vec3{2, 0, -2}}) {
        rt::Vec3 screen = camera.worldToScreenPoint(p);
        rt::Ray ray = camera.screenPointToRay({screen.x, screen.y});
        rt::Vec3 onRay = ray.point(rt::distance(ray.origin, p));
        EXPECT_LT(rt::distance(onRay, p), 1e-3f) << p.x << "," << p.y << "," << p.z;
        EXPECT_GT(screen.z, 0);
    }
    EXPECT_LE(camera.worldToScreenPoint({1, 2, -20}).z, 0) << "behind the camera";
    // The camera looks straight at this point, so it lands in the middle of the screen.
    rt::Vec3 centre = camera.worldToScreenPoint({0, 1, 0});
    EXPECT_NEAR(centre.x, 640, 1e-2);
    EXPECT_NEAR(centre.y, 360, 1e-2);
}

// The field of view is vertical, so a narrower screen would normally cut the sides. On 4:3 the
// camera opens the angle until the 16:9 width fits: tan(20°) * (16/9) / (4/3) is about 0.485,
// which makes a field of roughly 52 degrees instead of 40.
TEST(CameraTest, KeepingAWidthWidensTheViewOnNarrowerScreensOnly) {
    rt::World world;
    auto& camera = world.createObject("Eye").addComponent<rt::Camera>();
    camera.fieldOfView = 40;
    camera.keepWidthOfAspect = 16.0f / 9.0f;
    // What shows at the right edge of a 16:9 screen shows at the right edge of a 4:3 one too.
    rt::Vec3 edge{10 * std::tan(20 * rt::kDegToRad) * 16 / 9, 0, 10};
    world.device().setScreenSize(1280, 720);
    EXPECT_NEAR(camera.worldToScreenPoint(edge).x, 1280, 0.1f);
    world.device().setScreenSize(1024, 768);
    EXPECT_NEAR(camera.worldToScreenPoint(edge).x, 1024, 0.1f);
    EXPECT_GT(camera.verticalFieldOfView(4.0f / 3.0f), 40);
    // A wider screen keeps the field, and shows more at the sides.
    EXPECT_FLOAT_EQ(camera.verticalFieldOfView(21.0f / 9.0f), 40);
    // Zero turns the rule off, and the field stays as set on a narrow screen too.
    camera.keepWidthOfAspect = 0;
    EXPECT_FLOAT_EQ(camera.verticalFieldOfView(4.0f / 3.0f), 40);
}

// Key events gather between frames and beginFrame turns them into that frame's state. A key
// pressed and let go in between is reported as down for one frame though it is no longer held; a
// key kept down is held in later frames, but down only in the first.
TEST(InputTest, APressBetweenTwoFramesIsOnePress) {
    rt::Input in;
    in.press(rt::Key::Back);
    in.release(rt::Key::Back);
    in.beginFrame();
    EXPECT_TRUE(in.backDown());
    EXPECT_FALSE(in.backHeld());
    in.beginFrame();
    EXPECT_FALSE(in.backDown());
    in.press(rt::Key::Up);
    in.beginFrame();
    in.beginFrame();
    EXPECT_TRUE(in.keyHeld(rt::Key::Up));
    EXPECT_FALSE(in.keyDown(rt::Key::Up));
}

TEST(InputTest, ATakenPressIsNotSeenHeldOrReleasedAndTheNextPressIsSeenAgain) {
    rt::Input in;
    in.press(rt::Key::Back);
    in.beginFrame();
    // Hides the rest of this press, its release included, from whoever asks later. Letting go ends
    // that, so the next press is reported as usual.
    in.take(rt::Key::Back);
    EXPECT_FALSE(in.backDown());
    EXPECT_FALSE(in.backHeld());
    in.beginFrame();
    EXPECT_FALSE(in.backHeld()) << "still down, still taken";
    in.release(rt::Key::Back);
    in.beginFrame();
    EXPECT_FALSE(in.keyUp(rt::Key::Back));
    in.press(rt::Key::Back);
    in.beginFrame();
    EXPECT_TRUE(in.backDown());
    EXPECT_TRUE(in.backHeld());
    EXPECT_FALSE(in.keyDown(rt::Key::Up)) << "only the key taken";
}

TEST(TweenTest, ScaleTweensEaseOnRealTimeAndCancelInPlace) {
    rt::World world;
    // The game clock stands still, yet the tween must move, because tweens run on real time.
    world.clock().setTimeScale(0);
    auto& o = world.createObject("o");
    bool done = false;
    int h = world.tweens().scale(o, {0.5f, 0.5f, 0.5f}, 0.2f, rt::Ease::SineInOut, [&] { done = true; });
    for (int i = 0; i < 6; ++i) world.tick(1.0f / 60);  // 0.1 s: half way, eased to half
    // Half way from 1 to 0.5 is 0.75. Cancelling then leaves the scale there, neither finishing
    // the tween nor calling its callback.
    EXPECT_NEAR(o.transform().localScale.x, 0.75f, 0.01f);
    world.tweens().cancel(h);
    for (int i = 0; i < 30; ++i) world.tick(1.0f / 60);
    EXPECT_NEAR(o.transform().localScale.x, 0.75f, 0.01f);
    EXPECT_FALSE(done);
    world.tweens().scale(o, {1, 1, 1}, 0.2f, rt::Ease::SineInOut, [&] { done = true; });
    // Twelve ticks make up the 0.2 seconds; the thirteenth keeps rounding from leaving the tween
    // just short of its end.
    for (int i = 0; i < 13; ++i) world.tick(1.0f / 60);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(o.transform().localScale.x, 1.0f);
}

// A punch pops: it swells well below its amount, dips a little, never near nothing, and settles where
// it started, whatever the amount and the starting scale.
TEST(TweenTest, APunchPopsAndSettlesWhereItStarted) {
    const struct {
        rt::Vec2 amount;
        float start;
        float lowestPeak, highestPeak;  // as shares of the starting scale
    } cases[] = {
        {{1.5f, 1.5f}, 1, 1.12f, 1.22f},  // the menus' pop
        {{1.5f, 1.5f}, 2, 1.12f, 1.22f},  // relative to where it starts
        {{0.2f, 0.2f}, 1, 1.01f, 1.04f},
        {{50, 50}, 1, 1.25f, 1.3f},  // however strong, it stays on the screen
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "amount " << c.amount.x << " from " << c.start);
        rt::World world;
        auto& o = world.createObject("o");
        o.transform().localScale = {c.start, c.start, c.start};
        world.tweens().punchScale(o, c.amount);
        // Starting values outside the expected range, so the first frame replaces both.
        float largest = 0, smallest = 10;
        // Seventy ticks, about 1.17 seconds, outlast the punch, so the checks after the loop see
        // it settled and removed from the list of tweens.
        for (int i = 0; i < 70; ++i) {
            world.tick(1.0f / 60);
            float share = o.transform().localScale.x / c.start;
            largest = std::max(largest, share);
            smallest = std::min(smallest, share);
            EXPECT_FLOAT_EQ(o.transform().localScale.y, o.transform().localScale.x);
            EXPECT_FLOAT_EQ(o.transform().localScale.z, c.start) << "a punch leaves z alone";
        }
        EXPECT_GE(largest, c.lowestPeak);
        EXPECT_LE(largest, c.highestPeak);
        // With a peak of 1.2, for example, the scale has to stay above 0.9.
        EXPECT_GT(smallest, 1 - (largest - 1) * 0.5f) << "it dips by less than half its swell";
        EXPECT_LT(smallest, 1.0f) << "it wobbles";
        EXPECT_EQ(o.transform().localScale, (rt::Vec3{c.start, c.start, c.start}));
        EXPECT_EQ(world.tweens().count(), 0u);
    }
}

// While a card pops, presses find its buttons where they stand at rest: a press just outside a button
// at rest misses it, however far the card has swollen over it, and its centre always hits.
TEST_F(UiTest, PressesFindAPunchedCardsButtonsWhereTheyStandAtRest) {
    world.device().setScreenSize(1280, 720);
    auto& card = world.createObject("Card", &canvas);
    card.addComponent<rt::RectTransform>().place({0.5f, 0.5f}, {0, 0}, {600, 400});
    card.addComponent<rt::Image>();
    auto& ok = world.createObject("Ok", &card);
    ok.addComponent<rt::RectTransform>().place({0.5f, 0.5f}, {200, 150}, {160, 60});
    ok.addComponent<rt::Image>();
    ok.addComponent<rt::Button>().addListener(clicks, "OnPlay");
    rt::Rect atRest = world.ui().screenRect(ok);
    // The button rests at x 760 to 920 and y 480 to 540, so this point is (924, 544). The card
    // grows about its middle and carries the button outwards: from a scale of about 1.03 the drawn
    // button covers the point.
    rt::Vec2 beyondTheCorner{atRest.x + atRest.width + 4, atRest.y + atRest.height + 4};

    world.tweens().punchScale(card, {1.5f, 1.5f});
    bool swollenOverIt = false;
    for (int i = 0; i < 60; ++i) {
        world.tick(1.0f / 60);
        EXPECT_EQ(world.ui().restingRect(ok), atRest) << "frame " << i;
        // Remembers whether the drawn button ever reached the point. Without that, finding no
        // button there would say nothing about resting places.
        swollenOverIt = swollenOverIt || world.ui().screenRect(ok).contains(beyondTheCorner);
        EXPECT_EQ(world.ui().buttonAt(beyondTheCorner), nullptr) << "frame " << i;
        EXPECT_EQ(world.ui().buttonAt(atRest.center()), ok.getComponent<rt::Button>()) << "frame " << i;
    }
    EXPECT_TRUE(swollenOverIt) << "the card is drawn swollen";
    tapAt(atRest.center());
    EXPECT_EQ(clicks.plays, 1);
}

}  // namespace
