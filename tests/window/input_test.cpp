// Window events reach the game as a player's input: a mouse click or a touch presses the button under
// it (through the same hit-testing the headless driver uses), Escape is the back key, and the driving
// keys are held while their keys are.
#include <SDL.h>

#include "window_fixture.h"

namespace windowtest {
namespace {

// Checks how SDL events turn into what the game reads as input. A test pushes events into SDL's
// queue, calls the fixture's tick() so that they are read and a frame runs, then looks at
// world.input(), the button or the click counter. State such as a held key or the click count
// carries over from step to step within a test, so the order of pushes and ticks matters. Clicks
// serves as the button's listener and counts its calls.
class Clicks : public rt::Component {
    RT_CLASS(Clicks)
public:
    static void describe(rt::Describer<Clicks>& d) {
        d.base<rt::Component>().method("OnPlay", &Clicks::onPlay);
    }
    void onPlay() { ++count; }
    int count = 0;
};

class InputTest : public WindowTest {
protected:
    // Without a window there is nothing to click, so the scene is not built and button stays null.
    void SetUp() override {
        WindowTest::SetUp();
        if (!window) return;
        camera({0, 1, -5}, {0, 0, 0}, rt::Color::rgb(0, 0, 0));
        rt::SceneObject& c = canvas();
        // The rectangle's centre is (540 + 200/2, 310 + 100/2) = (640, 360), the middle of the
        // 1280 x 720 window. The tests press there, and a touch at (0.5, 0.5) lands there too.
        rt::SceneObject& play = element("Play", c, {540, 310, 200, 100});
        play.addComponent<rt::Image>();
        button = &play.addComponent<rt::Button>();
        button->normalColor = rt::Color::rgb(0, 0, 255);
        button->pressedColor = rt::Color::rgb(255, 0, 0);
        // The listener is found by name, so this string must match the one registered in
        // describe().
        button->addListener(clicks, "OnPlay");
        tick();
    }
    // Any type other than a button-down is marked as released. SDL copies the event into its
    // queue, so the local may go out of scope.
    void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    void key(Uint32 type, SDL_Keycode code) { pushKey(type, code); }
    // SDL gives touches as fractions of the window, not pixels: 0.5 across 1280 is pixel 640.
    // Fingers down at the same time need different ids.
    void finger(Uint32 type, float x, float y, SDL_FingerID id = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }

    // Created while the fixture is constructed, before SetUp() runs, so the listener already
    // exists when the button is given it.
    Clicks& clicks = world.createObject("Logic").addComponent<Clicks>();
    rt::Button* button = nullptr;
};

TEST_F(InputTest, AMouseClickOnAButtonCallsItsListenerAndShowsThePress) {
    mouse(SDL_MOUSEBUTTONDOWN, 640, 360);
    tick();
    EXPECT_TRUE(button->pressed());
    capture();
    EXPECT_TRUE(near(pixel(640, 360), {255, 0, 0})) << "the pressed look";
    EXPECT_EQ(clicks.count, 0) << "a press alone is not a click";
    mouse(SDL_MOUSEBUTTONUP, 640, 360);
    tick();
    EXPECT_EQ(clicks.count, 1);
    capture();
    EXPECT_TRUE(near(pixel(640, 360), {0, 0, 255})) << "back to the normal look";

    // Elsewhere, or pressed on the button and let go off it: no click.
    mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    // Down and up reach the same tick here, while the next pair is split by one so that the button
    // is pressed before the pointer leaves it.
    mouse(SDL_MOUSEBUTTONUP, 100, 100);
    tick();
    mouse(SDL_MOUSEBUTTONDOWN, 640, 360);
    tick();
    mouse(SDL_MOUSEBUTTONUP, 900, 600);
    tick();
    // The count runs through the whole test: this 1 is still the first click.
    EXPECT_EQ(clicks.count, 1);
    EXPECT_EQ(world.input().pointerPosition(), (rt::Vec2{900, 600}));
}

TEST_F(InputTest, EachFingerIsATouchAndThePointerFollowsTheNewestFree) {
    // A driving control at the bottom right that its finger holds, and the Play button in the middle.
    rt::SceneObject& pedal = element("Pedal", canvas(), {1100, 560, 150, 150});
    pedal.addComponent<rt::Image>();
    auto& go = pedal.addComponent<rt::Button>();
    go.followsFinger = true;
    tick();

    // The pedal's centre in pixels, 1100 + 75 and 560 + 75, divided by the window size.
    finger(SDL_FINGERDOWN, 1175.0f / 1280, 635.0f / 720, 7);  // SDL's own ids are large and arbitrary
    tick();
    ASSERT_TRUE(go.pressed());
    std::optional<int> held = go.finger();
    ASSERT_TRUE(held);
    // The control must report a touch's id, not the one reserved for the mouse.
    EXPECT_NE(*held, rt::Input::kMouse);
    EXPECT_FALSE(world.input().pointerHeld()) << "the finger on the control is not the pointer";

    // A second finger taps Play while the first holds the pedal.
    finger(SDL_FINGERDOWN, 0.5f, 0.5f, 9);
    tick();
    EXPECT_TRUE(world.input().pointerHeld());
    EXPECT_EQ(world.input().pointerPosition(), (rt::Vec2{640, 360}));
    finger(SDL_FINGERUP, 0.5f, 0.5f, 9);
    tick();
    EXPECT_EQ(clicks.count, 1);
    EXPECT_TRUE(go.pressed()) << "the pedal's finger is still down";
    std::vector<rt::Touch> touches = world.input().touches();
    // Asserted before indexing. The pedal's finger went down first and is expected at 0, the
    // lifted one at 1.
    ASSERT_EQ(touches.size(), 2u) << "the lifted finger shows in the frame after its lift";
    EXPECT_TRUE(touches[0].held && touches[0].heldByControl);
    EXPECT_TRUE(touches[1].up && !touches[1].held);

    finger(SDL_FINGERUP, 1175.0f / 1280, 635.0f / 720, 7);
    tick();
    EXPECT_FALSE(go.pressed());

    // Two free fingers: the newer takes the pointer, and the older one's press reaches nothing.
    finger(SDL_FINGERDOWN, 0.5f, 0.5f, 3);
    tick();
    // Finger 4 lands at (0.1 x 1280, 0.1 x 720) = (128, 72), away from the button. Taking the
    // pointer there cancels the press that finger 3 began on Play, so lifting finger 3 over Play
    // below adds no click.
    finger(SDL_FINGERDOWN, 0.1f, 0.1f, 4);
    tick();
    EXPECT_EQ(world.input().pointerPosition(), (rt::Vec2{128, 72}));
    finger(SDL_FINGERUP, 0.1f, 0.1f, 4);
    finger(SDL_FINGERUP, 0.5f, 0.5f, 3);
    tick();
    EXPECT_EQ(clicks.count, 1);
    EXPECT_FALSE(world.input().pointerHeld());
}

TEST_F(InputTest, SdlsMouseCopiesOfTouchesDoNotCountTwice) {
    finger(SDL_FINGERDOWN, 0.5f, 0.5f);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    // SDL marks the mouse events it makes from touches with this id. The same event is reused for
    // the release, so it keeps the mark.
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 640;
    e.button.y = 360;
    SDL_PushEvent(&e);
    tick();
    EXPECT_EQ(world.input().touches().size(), 1u);
    finger(SDL_FINGERUP, 0.5f, 0.5f);
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
    tick();
    EXPECT_EQ(clicks.count, 1);
}

TEST_F(InputTest, EscapeIsTheBackKey) {
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    tick();
    EXPECT_TRUE(world.input().backDown());
    // A tick with no new events tells the two apart: backDown() lasts one frame, backHeld() until
    // the key is lifted.
    tick();
    EXPECT_FALSE(world.input().backDown());
    EXPECT_TRUE(world.input().backHeld());
    key(SDL_KEYUP, SDLK_ESCAPE);
    tick();
    EXPECT_FALSE(world.input().backHeld());
    EXPECT_TRUE(world.input().keyUp(rt::Key::Back));
}

TEST_F(InputTest, ArrowsWasdAndSpaceAreTheDrivingKeys) {
    const std::pair<SDL_Keycode, rt::Key> table[] = {
        {SDLK_UP, rt::Key::Up},       {SDLK_w, rt::Key::Up},      {SDLK_DOWN, rt::Key::Down},
        {SDLK_s, rt::Key::Down},      {SDLK_LEFT, rt::Key::Left}, {SDLK_a, rt::Key::Left},
        {SDLK_RIGHT, rt::Key::Right}, {SDLK_d, rt::Key::Right},   {SDLK_SPACE, rt::Key::Brake},
    };
    // Two keycodes can share one game key, so each is released before the next is pressed;
    // otherwise W could pass on the Up arrow's hold.
    for (auto [code, k] : table) {
        key(SDL_KEYDOWN, code);
        tick();
        EXPECT_TRUE(world.input().keyDown(k)) << SDL_GetKeyName(code);
        EXPECT_TRUE(world.input().keyHeld(k)) << SDL_GetKeyName(code);
        key(SDL_KEYUP, code);
        tick();
        EXPECT_FALSE(world.input().keyHeld(k)) << SDL_GetKeyName(code);
    }
}

// No key-up is pushed: a window without focus may never receive it, and the key would stay stuck.
TEST_F(InputTest, LosingFocusLetsGoOfHeldKeys) {
    key(SDL_KEYDOWN, SDLK_UP);
    tick();
    ASSERT_TRUE(world.input().keyHeld(rt::Key::Up));
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    tick();
    EXPECT_FALSE(world.input().keyHeld(rt::Key::Up));
}

TEST_F(InputTest, ClosingTheWindowEndsThePumping) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    // Called directly instead of through tick(), because the result under test is the return
    // value.
    EXPECT_FALSE(window->pumpEvents(world));
}

TEST_F(InputTest, AGameControllerSteersDrivesAndGoesBack) {
    // With as many axes and buttons as SDL's controller enums have, their values can serve as
    // indices below.
    int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    tick();  // the controller arrives as a device event and is opened
    // SDL finds a joystick by instance id only once it is open, so this also proves that the tick
    // opened it.
    SDL_Joystick* pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_TRUE(pad);
    // Values set on a virtual pad take effect only at the next SDL_JoystickUpdate(), so it must
    // come before the tick that reads them.
    auto settle = [&] {
        SDL_JoystickUpdate();
        tick();
    };
    // A virtual pad's axes start in the middle; a trigger at rest is at the bottom of its range.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32767);
    settle();
    EXPECT_FALSE(world.input().keyHeld(rt::Key::Up));
    EXPECT_FLOAT_EQ(world.input().steerAxis(), -1);
    // About 0.06 of full travel, which must read as exactly 0.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 2000);  // inside the dead zone
    settle();
    EXPECT_FLOAT_EQ(world.input().steerAxis(), 0);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
    settle();
    EXPECT_TRUE(world.input().keyHeld(rt::Key::Up));
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 1);
    settle();
    EXPECT_FALSE(world.input().keyHeld(rt::Key::Up));
    EXPECT_TRUE(world.input().backDown());
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 0);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    settle();
    EXPECT_FLOAT_EQ(world.input().steerAxis(), 1);
    // The stick is still fully right, so the 0 below can only come from the removal.
    SDL_JoystickDetachVirtual(device);
    tick();
    EXPECT_FLOAT_EQ(world.input().steerAxis(), 0) << "a controller pulled out lets go";
}

}  // namespace
}  // namespace windowtest
