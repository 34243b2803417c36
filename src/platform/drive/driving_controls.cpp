/*
 * Builds the on-screen driving controls and merges them with keyboard, gamepad axis and tilt into
 * one DrivingInput. start fetches the steering settings; until then the button scheme applies.
 * update shows the widgets of the current scheme and follows the finger on the wheel, leaving the
 * outcome in dragging_ and wheelSteer_. read changes nothing: it polls keys and buttons itself but
 * takes the wheel's steer as the last update left it.
 */
#include "platform/drive/driving_controls.h"

#include <cmath>

#include "platform/drive/chase_camera.h"
#include "platform/drive/steering_settings.h"
#include "platform/input.h"
#include "platform/scene_object.h"
#include "platform/scenes.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace rt {

namespace {

enum Scheme { kButtons = 0, kTilt = 1, kWheel = 2 };

// An unset, disabled or inactive button counts as not pressed, so the left and right buttons
// cannot steer once showScheme has hidden them.
bool pressed(const Ref<Button>& b) {
    return b && b->pressed() && b->isActiveAndEnabled();
}

// Left and right held together cancel out to 0.
float keySteer(const Input& in) {
    return (in.keyHeld(Key::Right) ? 1.0f : 0.0f) - (in.keyHeld(Key::Left) ? 1.0f : 0.0f);
}

using MakeObject = std::function<SceneObject&(std::string, SceneObject*)>;

Button& makeButton(const MakeObject& make, SceneObject& parent, const char* name, const char* label,
                   Vec2 anchor, Vec2 pos, Vec2 size) {
    SceneObject& o = make(name, &parent);
    o.addComponent<RectTransform>().place(anchor, pos, size);
    auto& image = o.addComponent<Image>();
    image.color = Color::rgb(20, 24, 32, 150);
    auto& button = o.addComponent<Button>();
    button.targetGraphic = Ref<Image>(image);
    SceneObject& caption = make("Label", &o);
    caption.addComponent<RectTransform>().stretch();
    auto& text = caption.addComponent<Text>();
    text.text = label;
    text.fontSize = 30;
    text.bold = true;
    return button;
}

// One layout serves both scene builders and live worlds; only make differs. The references that
// make and addComponent return are used after further objects have been made, so they must stay
// valid throughout.
DrivingControls& build(const MakeObject& make, SceneObject& canvas) {
    SceneObject& root = make("Driving Controls", &canvas);
    root.addComponent<RectTransform>().stretch();
    auto& group = root.addComponent<CanvasGroup>();
    auto& controls = root.addComponent<DrivingControls>();
    controls.group = Ref<CanvasGroup>(group);
    // Anchor {0, 1} is the bottom left corner and {1, 1} the bottom right, with y running down, so
    // negative offsets lead up and in from the right. Left and Right are 170 apart and 150 wide,
    // which leaves a gap of 20.
    controls.left = Ref<Button>(makeButton(make, root, "Left", "<", {0, 1}, {110, -110}, {150, 150}));
    controls.right = Ref<Button>(makeButton(make, root, "Right", ">", {0, 1}, {280, -110}, {150, 150}));
    controls.accelerate =
        Ref<Button>(makeButton(make, root, "Accelerate", "GO", {1, 1}, {-110, -135}, {150, 210}));
    controls.brake = Ref<Button>(makeButton(make, root, "Brake", "STOP", {1, 1}, {-280, -110}, {150, 150}));
    controls.handbrake =
        Ref<Button>(makeButton(make, root, "Handbrake", "(P)", {1, 1}, {-195, -290}, {110, 90}));
    // Each pedal and steering button follows the finger on it, so one thumb steers while the other drives.
    for (Ref<Button>* b :
         {&controls.left, &controls.right, &controls.accelerate, &controls.brake, &controls.handbrake})
        (*b)->followsFinger = true;
    // Not in the loop above: this button acts through its listener and is not polled by read.
    Button& camera = makeButton(make, root, "Camera", "CAM", {1, 0.5f}, {-75, -60}, {110, 90});
    camera.addListener(controls, &DrivingControls::ChangeCamera);
    controls.cameraButton = Ref<Button>(camera);
    SceneObject& wheel = make("Steering Wheel", &root);
    wheel.addComponent<RectTransform>().place({0, 1}, {200, -170}, {260, 260});
    auto& rim = wheel.addComponent<Image>();
    rim.color = Color::rgb(20, 24, 32, 170);
    // This Button is here to tell which finger holds the wheel; update reads it through finger().
    wheel.addComponent<Button>().followsFinger = true;
    // The wheel shares the corner with the left and right buttons, so it stays hidden until
    // showScheme picks the wheel scheme.
    wheel.setActive(false);
    controls.steeringWheel = Ref<SceneObject>(wheel);
    return controls;
}

}  // namespace

DrivingInput keyboardInput(const Input& in, float axisDeadZone) {
    DrivingInput out;
    out.throttle = in.keyHeld(Key::Up) ? 1.0f : 0.0f;
    out.brake = in.keyHeld(Key::Down) ? 1.0f : 0.0f;
    out.handbrake = in.keyHeld(Key::Brake);
    float axis = in.steerAxis();
    // Beyond the dead zone the axis replaces the keys and is passed on unscaled: with a dead zone
    // of 0.1, an axis of 0.3 steers 0.3. At or below it the keys steer.
    out.steerIsLock = std::fabs(axis) > axisDeadZone;
    out.steer = out.steerIsLock ? std::clamp(axis, -1.0f, 1.0f) : keySteer(in);
    return out;
}

void DrivingControls::describe(Describer<DrivingControls>& d) {
    d.base<Component>()
        .field("group", &DrivingControls::group)
        .field("left", &DrivingControls::left)
        .field("right", &DrivingControls::right)
        .field("accelerate", &DrivingControls::accelerate)
        .field("brake", &DrivingControls::brake)
        .field("handbrake", &DrivingControls::handbrake)
        .field("cameraButton", &DrivingControls::cameraButton)
        .field("steeringWheel", &DrivingControls::steeringWheel)
        .field("wheelTurn", &DrivingControls::wheelTurn)
        .field("axisDeadZone", &DrivingControls::axisDeadZone)
        .field("tiltLock", &DrivingControls::tiltLock)
        .field("tiltDeadZone", &DrivingControls::tiltDeadZone)
        .property("visible", &DrivingControls::visible)
        .method("ChangeCamera", &DrivingControls::ChangeCamera);
}

bool DrivingControls::visible() const {
    // Any alpha above 0 is enough, so half-faded controls still drive.
    return isActiveAndEnabled() && world().ui().groupAlpha(object()) > 0 &&
           !world().ui().raycastBlocked(object());
}

int DrivingControls::scheme() const {
    const SteeringSettings* s = settings_.get();
    if (!s) return kButtons;
    // The wheel wins if both settings are on.
    return s->useSteeringWheel ? kWheel : s->useTiltSteering ? kTilt : kButtons;
}

DrivingInput DrivingControls::read() const {
    if (!visible()) return {};
    const Input& in = world().input();
    DrivingInput out = keyboardInput(in, axisDeadZone);
    // Taking the larger value keeps a key and a button pressed together at 1.
    out.throttle = std::max(out.throttle, pressed(accelerate) ? 1.0f : 0.0f);
    out.brake = std::max(out.brake, pressed(brake) ? 1.0f : 0.0f);
    out.handbrake = out.handbrake || pressed(handbrake);
    // A deflected stick overrides every scheme. The pedals are merged before this return, so they
    // still count.
    if (out.steerIsLock) return out;
    int s = scheme();
    if (s == kButtons) {
        out.steer = std::clamp(out.steer + (pressed(right) ? 1.0f : 0.0f) - (pressed(left) ? 1.0f : 0.0f),
                               -1.0f, 1.0f);
    } else if (s == kWheel && dragging_) {
        // While nobody holds the wheel, the keys' steer from keyboardInput stands.
        out.steer = wheelSteer_, out.steerIsLock = true;
    } else if (s == kTilt && in.tilt()) {
        // A key held beside the tilt steers as keys do.
        out.steerIsLock = keySteer(in) == 0;
        out.steer = std::clamp(out.steer + tiltSteer(*in.tilt()), -1.0f, 1.0f);
    }
    return out;
}

// Steering grows from 0 at the edge of the dead zone, so there is no jump there. With a lock of 30
// and a dead zone of 3, a tilt of 16.5 gives 13.5 / 27 = 0.5, and -30 gives -1. The floor of 1
// avoids dividing by zero when the two settings are equal.
float DrivingControls::tiltSteer(float degrees) const {
    float beyond = std::max(std::fabs(degrees) - tiltDeadZone, 0.0f);
    float steer = std::min(beyond / std::max(tiltLock - tiltDeadZone, 1.0f), 1.0f);
    return std::copysign(steer, degrees);
}

void DrivingControls::ChangeCamera() {
    if (auto* camera = world().findObjectOfType<ChaseCamera>()) camera->nextView();
}

void DrivingControls::start() {
    settings_ = Ref<SteeringSettings>(SteeringSettings::of(world()));
}

// Tilt hides the wheel and both steering buttons. shownScheme_ starts at -1, which matches no
// scheme, so the first update always comes here.
void DrivingControls::showScheme(int s) {
    shownScheme_ = s;
    for (const Ref<Button>* b : {&left, &right})
        if (Button* button = b->get()) button->object().setActive(s == kButtons);
    if (SceneObject* w = steeringWheel.get()) w->setActive(s == kWheel);
}

void DrivingControls::update() {
    int s = scheme();
    if (s != shownScheme_) showScheme(s);
    Input& in = world().input();
    // Ending the drag here means that a finger still down when the controls return starts afresh
    // from its position at that time.
    if (!visible()) {
        dragging_ = false;
        return;
    }
    if (in.keyDown(Key::Camera)) ChangeCamera();
    SceneObject* w = steeringWheel.get();
    if (s != kWheel || !w) {
        dragging_ = false;
        return;
    }
    // The wheel turns with the finger that went down on it, however far it slides.
    const Button* grip = w->getComponent<Button>();
    std::optional<Touch> finger = grip && grip->finger() ? in.touch(*grip->finger()) : std::nullopt;
    // A new grip, or another finger taking over, makes its current x the zero point, so the wheel
    // does not jump to where it was touched. The same finger keeps its start until it lets go.
    if (finger && finger->held && (!dragging_ || finger->id != dragFinger_))
        dragging_ = true, dragFinger_ = finger->id, dragStartX_ = finger->position.x;
    wheelSteer_ = 0;
    if (finger && finger->held) {
        Rect rect = world().ui().screenRect(*w);
        // Full lock takes a slide of 60% of the wheel's width on screen: at 260 wide that is 156,
        // so 78 to the right steers 0.5. The floor of 1 covers a rectangle without width.
        wheelSteer_ =
            std::clamp((finger->position.x - dragStartX_) / std::max(rect.width * 0.6f, 1.0f), -1.0f, 1.0f);
    } else {
        dragging_ = false;
    }
    w->transform().localRotation = Quat::axisAngle(Vec3::forward(), -wheelSteer_ * wheelTurn);
}

DrivingControls& makeDrivingControls(SceneBuilder& builder, SceneObject& canvas) {
    return build([&](std::string name,
                     SceneObject* parent) -> SceneObject& { return builder.object(std::move(name), parent); },
                 canvas);
}

DrivingControls& makeDrivingControls(World& world, SceneObject& canvas) {
    return build(
        [&](std::string name, SceneObject* parent) -> SceneObject& {
            return world.createObject(std::move(name), parent);
        },
        canvas);
}

}  // namespace rt
