// The app's life as the window hears of it from SDL: the phone's system sending it to the background
// and back, a desktop minimising it or (when the options say so) taking its focus, the low-memory
// warning, and the accelerometer's tilt.
#include <SDL.h>

#include "platform/audio.h"
#include "platform/window/sdl_audio.h"
#include "platform/window/sdl_input.h"
#include "window_fixture.h"

namespace windowtest {
namespace {

// Keeps the pause calls in order, true for going away and false for coming back. Tests compare the
// whole list, so a repeated or missing call shows as well as a wrong one.
class PauseRecorder : public rt::Component {
    RT_CLASS(PauseRecorder)
public:
    static void describe(rt::Describer<PauseRecorder>& d) { d.base<rt::Component>(); }
    void onApplicationPause(bool paused) override { calls.push_back(paused); }
    std::vector<bool> calls;
};

// SDL copies the event into its queue, so the local one may go. Nothing happens until the next
// frame() pumps the queue.
void push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

// Window events share one SDL type and carry their kind in a byte of their own, hence the cast.
void pushWindow(SDL_WindowEventID event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(event);
    SDL_PushEvent(&e);
}

class AppLifeTest : public WindowTest {
protected:
    // Stops early when the base set-up left no window. The recorder is in the world and has lived
    // through a frame before any event is pushed, so it hears the first pause.
    void SetUp() override {
        WindowTest::SetUp();
        if (!window) return;
        camera({0, 1, -5}, {0, 0, 0}, rt::Color::rgb(30, 90, 30));
        recorder = &world.createObject("Recorder").addComponent<PauseRecorder>();
        tick();
    }
    // One frame as the game's loop plays it: events, the world, the picture.
    void frame() {
        // Events come before the tick and the picture, so a pushed event already counts in the
        // frame that reads it. A failed assertion here leaves frame() but not the test that called
        // it.
        ASSERT_TRUE(window->pumpEvents(world));
        world.tick(1.0f / 60);
        window->present(world);
    }
    PauseRecorder* recorder = nullptr;
};

TEST_F(AppLifeTest, TheSystemSendsTheAppAwayAndBackNothingIsDrawnAndSoundWaitsMeanwhile) {
    ASSERT_TRUE(window->sound());
    auto& siren = world.createObject("Siren").addComponent<rt::AudioSource>();
    siren.loop = true;
    siren.clip = world.audio().clip("siren");
    siren.play();
    frame();
    EXPECT_EQ(window->sound()->audibleVoices(), 1);
    uint64_t shown = window->framesShown();
    // Set before the events so that the test can see the pause let it go, since no key release is
    // ever sent.
    world.input().press(rt::Key::Up);  // the accelerator held as the call comes in

    push(SDL_APP_WILLENTERBACKGROUND);
    push(SDL_APP_DIDENTERBACKGROUND);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_TRUE(world.application().inBackground());
    EXPECT_EQ(window->framesShown(), shown) << "nothing is drawn in the background";
    // A playing voice keeps its place in the clip while an audible one is being heard: paused, the
    // siren counts as the first but not the second.
    EXPECT_EQ(window->sound()->playingVoices(), 1) << "the siren holds where it is";
    EXPECT_EQ(window->sound()->audibleVoices(), 0);
    EXPECT_EQ(recorder->calls, std::vector<bool>{true});
    EXPECT_FALSE(world.input().keyHeld(rt::Key::Up)) << "nothing held drives on when the app comes back";
    std::string error;
    // With nothing drawn there is no picture to take, so the call must fail and say why.
    EXPECT_FALSE(window->screenshot(world, "/tmp/never-written.png", error));
    EXPECT_NE(error.find("background"), std::string::npos) << error;

    push(SDL_APP_WILLENTERFOREGROUND);
    frame();
    EXPECT_TRUE(world.application().inBackground()) << "back only once the system says it is";
    push(SDL_APP_DIDENTERFOREGROUND);
    frame();
    EXPECT_FALSE(world.application().inBackground());
    // Exactly one more than before: the frame that read the first foreground event drew nothing,
    // and the one that read the second is drawn at once.
    EXPECT_EQ(window->framesShown(), shown + 1);
    EXPECT_EQ(window->sound()->audibleVoices(), 1);
    EXPECT_EQ(recorder->calls, (std::vector<bool>{true, false}));
}

// Two things can hold the app in the background, the minimised window and the system, and it
// returns when neither does. Here the second takes over in the very frame in which the first lets
// go, so the recorder must see one unbroken pause.
TEST_F(AppLifeTest, MinimisingIsGoingToTheBackgroundUntilTheWindowIsRestoredAndTheSystemAgrees) {
    pushWindow(SDL_WINDOWEVENT_MINIMIZED);
    frame();
    EXPECT_TRUE(world.application().inBackground());
    push(SDL_APP_WILLENTERBACKGROUND);
    pushWindow(SDL_WINDOWEVENT_RESTORED);
    frame();
    EXPECT_TRUE(world.application().inBackground()) << "the system still holds it there";
    push(SDL_APP_DIDENTERFOREGROUND);
    frame();
    EXPECT_FALSE(world.application().inBackground());
    EXPECT_EQ(recorder->calls, (std::vector<bool>{true, false})) << "one pause, one return";
}

TEST_F(AppLifeTest, LosingTheFocusSendsTheAppAwayOnlyWhenTheOptionsSaySo) {
    for (bool setting : {false, true}) {
        rt::WindowOptions options = windowOptions();
        options.backgroundOnFocusLoss = setting;
        // The setting is handed over as the window opens, so each value gets a window of its own.
        open(options);
        // The virtual X server's own focus events for the new window come first.
        for (int i = 0; i < 3; ++i) frame();
        world.input().press(rt::Key::Up);
        pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
        frame();
        EXPECT_EQ(world.application().inBackground(), setting) << setting;
        EXPECT_FALSE(world.input().keyHeld(rt::Key::Up)) << "keys held at the moment are let go either way";
        pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
        frame();
        EXPECT_FALSE(world.application().inBackground()) << setting;
    }
}

TEST_F(AppLifeTest, LowMemoryDropsTheTexturesOfScreensNotOnShowAndTheyComeBackWhenShown) {
    // Makes a 2 by 2 image in one opaque colour: four pixels of four bytes are the 16 bytes, and
    // the loop steps a pixel at a time.
    auto texture = [](uint8_t r, uint8_t g, uint8_t b) {
        auto t = std::make_shared<rt::Texture>();
        t->width = t->height = 2;
        t->rgba.resize(16);
        for (size_t i = 0; i < t->rgba.size(); i += 4) {
            t->rgba[i] = r, t->rgba[i + 1] = g, t->rgba[i + 2] = b, t->rgba[i + 3] = 255;
        }
        return t;
    };
    // The images lie on separate canvases so that one can be hidden alone. They cover x 0 to 200
    // and 300 to 500, which puts the pixels read later, at x 100 and 400, in their middles.
    rt::SceneObject& shown = canvas();
    element("Map", shown, {0, 0, 200, 200}).addComponent<rt::Image>().sprite.texture = texture(250, 0, 0);
    rt::SceneObject& other = canvas();
    element("Shop", other, {300, 0, 200, 200}).addComponent<rt::Image>().sprite.texture = texture(0, 0, 250);
    // Drawing both first puts their textures on the GPU, so the count below includes the two. The
    // second capture then shows the scene with one canvas hidden.
    capture();
    size_t both = window->texturesOnGpu();
    other.setActive(false);
    capture();

    push(SDL_APP_LOWMEMORY);
    frame();
    EXPECT_EQ(world.application().lowMemoryWarnings(), 1);
    EXPECT_EQ(window->texturesOnGpu(), both - 1) << "the hidden screen's image went";
    capture();
    EXPECT_TRUE(near(pixel(100, 100), {250, 0, 0})) << "the screen on show is untouched";
    // The image component still holds its texture's pixels, so drawing it again can upload them,
    // and the count returns to what it was.
    other.setActive(true);
    capture();
    EXPECT_TRUE(near(pixel(400, 100), {0, 0, 250})) << "the other comes back when shown again";
    EXPECT_EQ(window->texturesOnGpu(), both);
}

// The expected angles follow from gravity's pull along the screen's own axes. In landscape that is
// the angle of (x, y): (s, s) gives 45 and (s, -s) gives -45. Flipped landscape negates both, so
// (-s, -s) gives 45 again, and portrait measures from y instead of x. Leaning back moves part of
// the pull to z but keeps x and y equal, so the turn stays 45. Lying flat, x and y are mere noise:
// (0.3, 0.4) would read as 53 degrees, so the answer has to be 0.
TEST(Tilt, TheAccelerometerGivesTheTurnOfTheDeviceInTheScreensOwnOrientation) {
    struct Case {
        float x, y, z;
        SDL_DisplayOrientation orientation;
        float degrees;
    };
    // 9.81 times the cosine of 45 degrees is 6.937, rounded here. As x and y use the same value,
    // the rounding doesn't change the angle.
    constexpr float g = 9.81f, s = 6.94f;  // s: g at 45 degrees
    const Case cases[] = {
        {g, 0, 0, SDL_ORIENTATION_LANDSCAPE, 0},     // held level, its right side up
        {s, s, 0, SDL_ORIENTATION_LANDSCAPE, 45},    // up leans to the screen's left: turned clockwise
        {s, -s, 0, SDL_ORIENTATION_LANDSCAPE, -45},  // and the other way
        {-s, -s, 0, SDL_ORIENTATION_LANDSCAPE_FLIPPED, 45},
        {-s, s, 0, SDL_ORIENTATION_LANDSCAPE_FLIPPED, -45},
        {0, g, 0, SDL_ORIENTATION_PORTRAIT, 0},
        {-s, s, 0, SDL_ORIENTATION_PORTRAIT, 45},
        {s, -s, 0, SDL_ORIENTATION_PORTRAIT_FLIPPED, 45},
        {s * 0.5f, s * 0.5f, s, SDL_ORIENTATION_LANDSCAPE, 45},  // leaning back towards the player too
        {s, s, 0, SDL_ORIENTATION_UNKNOWN, 45},                  // as landscape, the game's shape
        {0.3f, 0.4f, g, SDL_ORIENTATION_LANDSCAPE, 0},           // lying flat on a table
    };
    for (const Case& c : cases) {
        const float reading[3] = {c.x, c.y, c.z};
        EXPECT_NEAR(rt::tiltDegrees(reading, c.orientation), c.degrees, 0.2f)
            << c.x << "," << c.y << "," << c.z << " orientation " << c.orientation;
    }
}

}  // namespace
}  // namespace windowtest
