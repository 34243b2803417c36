/*
 * Drives a world frame by frame through its buttons and input state. Taps look a button up, check
 * that it can be pressed, click it and then run a frame; key and pointer actions change the input
 * first and let the following frames see it. All of them advance the world through tick, which
 * refuses to run once the driver has ended. Only the two tap actions report failures; the key and
 * pointer actions do nothing after the end.
 */
#include "platform/driver.h"

#include <array>
#include <cmath>
#include <utility>

#include "platform/camera.h"
#include "platform/presenter.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace rt {

namespace {

// Searches the base classes recursively, so a listener on a derived component also answers to the
// name of any class it inherits from.
bool isClass(const ClassInfo& info, std::string_view name) {
    if (info.name() == name) return true;
    for (const ClassInfo* b : info.bases())
        if (isClass(*b, name)) return true;
    return false;
}

bool listensWith(const Button& button, std::string_view className, std::string_view method,
                 const std::optional<Value>& argument) {
    for (const ClickListener& l : button.onClick) {
        const Component* target = l.target.get();
        // A listener can have lost its target or carry no described method; neither can be matched
        // by name, so both are passed over before the method is read.
        if (!target || !l.method || l.method->name != method || !isClass(target->classInfo(), className))
            continue;
        // Without a requested argument the first listener with the right class and method is
        // enough, whatever argument it passes.
        if (!argument || l.argument.matches(*argument)) return true;
    }
    return false;
}

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

Driver::Driver(World& world, Presenter* presenter) : world_(world), presenter_(presenter) {}

bool Driver::ended() const {
    return windowClosed_ || world_.device().quitRequested();
}

bool Driver::tick(float realSeconds) {
    if (ended()) return false;
    // Events come in before the world's tick so that this frame reacts to them. A closed window is
    // remembered in windowClosed_, and the frame it was noticed in is neither played nor counted.
    if (presenter_ && !presenter_->pumpEvents(world_)) {
        windowClosed_ = true;
        return false;
    }
    world_.tick(realSeconds);
    ++frames_;
    // The observer runs after the count has gone up and before drawing, so frames() already
    // includes the frame it is looking at.
    if (onFrame_) onFrame_();
    if (presenter_ && showingFrames_) presenter_->present(world_);
    return true;
}

int64_t Driver::framesFor(double seconds) {
    // Written as a negation so that NaN also ends here, together with zero and negative times, and
    // never reaches the rounding.
    if (!(seconds > 0)) return 0;
    // Rounds to the nearest frame: 0.5 s is 30 frames, 0.02 s is 1.2 and becomes 1, 0.005 s is 0.3
    // and becomes 0. Callers that need at least one frame raise the result themselves.
    return std::llround(seconds / static_cast<double>(kFrameSeconds));
}

void Driver::run(double seconds) {
    for (int64_t i = framesFor(seconds); i > 0 && tick(); --i) {
    }
}

bool Driver::runUntil(const std::function<bool()>& predicate, double limitSeconds) {
    // Asked before any frame, so a condition that already holds costs no time and a limit of 0
    // still gets one check.
    if (predicate()) return true;
    for (int64_t i = framesFor(limitSeconds); i > 0; --i) {
        if (!tick()) return false;
        if (predicate()) return true;
    }
    return false;
}

void Driver::failure(const std::string& expected, const std::string& found) {
    if (onFailure_) {
        onFailure_(expected, found);
    } else {
        world_.log().error("Driver: expected " + expected + ", found " + found);
    }
}

bool Driver::playable(const std::string& expected) {
    if (!ended()) return true;
    failure(expected, windowClosed_ ? "the window closed" : "the game has quit");
    return false;
}

// The order of the checks decides which reason is reported: the button's own object comes first,
// then its ancestors, then the button, then the canvas groups. An empty string means pressable, so
// each refusal has to return some text.
std::string Driver::whyNotPressable(const Button& button) {
    if (button.destroyed()) return "destroyed";
    const SceneObject& object = button.object();
    if (!object.activeSelf()) return "inactive";
    if (!object.activeInHierarchy()) {
        // Climbs to the nearest ancestor that is itself switched off, since that is the one to
        // switch on; ancestors that are merely inside it are skipped.
        const SceneObject* off = object.parent();
        while (off && off->activeSelf()) off = off->parent();
        return off ? "inactive (under " + inQuotes(off->path()) + ", which is off)" : "inactive";
    }
    if (!object.live()) return "not in the scene yet";
    if (!button.enabled()) return "disabled";
    if (!button.interactable) return "not interactable";
    // Starts at the button's own object and goes up to the root. The nearest enabled group that
    // stands in the way gives the reason; disabled groups have no say.
    for (const SceneObject* o = &object; o; o = o->parent()) {
        const CanvasGroup* g = o->getComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        if (g->alpha <= 0) return "invisible (the canvas group on " + inQuotes(o->path()) + " has alpha 0)";
        if (!g->interactable)
            return "not interactable (the canvas group on " + inQuotes(o->path()) + " is not)";
        if (!g->blocksRaycasts)
            return "not pressable (the canvas group on " + inQuotes(o->path()) + " lets presses through)";
    }
    // The button's own test has the last word, so a cause the checks above do not name still
    // counts as a refusal.
    return button.pressable() ? "" : "not pressable";
}

bool Driver::tap(std::string_view path) {
    std::string expected = "a button at " + inQuotes(path) + " that the player can press";
    if (!playable(expected)) return false;
    SceneObject* object = world_.find(path);
    if (!object) {
        failure(expected, "nothing at that path");
        return false;
    }
    Button* button = object->getComponent<Button>();
    if (!button) {
        failure(expected, "an object without a button");
        return false;
    }
    if (std::string why = whyNotPressable(*button); !why.empty()) {
        failure(expected, "a button that is " + why);
        return false;
    }
    button->click();
    // The tick's result is ignored: the click has already happened, so the tap succeeded even if
    // the game ends with it.
    tick();
    return true;
}

Button* Driver::findTappable(std::string_view className, std::string_view method,
                             const std::optional<Value>& argument, std::string* whyNot) const {
    int matching = 0;
    std::string firstReason;
    for (const auto& object : world_.objects()) {
        if (object->destroyed()) continue;
        for (const auto& component : object->components()) {
            auto* button = dynamic_cast<Button*>(component.get());
            if (!button || button->destroyed() || !listensWith(*button, className, method, argument))
                continue;
            std::string why = whyNotPressable(*button);
            if (why.empty()) return button;
            // The old count is compared, so only the first refused button leaves its reason while
            // the others are just counted. Two refused buttons read as "2 such buttons, none the
            // player can press: the first is inactive (on ...)".
            if (matching++ == 0) firstReason = why + " (on " + inQuotes(object->path()) + ")";
        }
    }
    if (whyNot) {
        if (matching == 0) {
            *whyNot = "no button that calls it";
        } else {
            *whyNot = std::to_string(matching) + (matching == 1 ? " such button, " : " such buttons, ") +
                      "none the player can press: the first is " + firstReason;
        }
    }
    return nullptr;
}

bool Driver::tapMethod(std::string_view className, std::string_view method,
                       const std::optional<Value>& argument) {
    std::string call = std::string(className) + "." + std::string(method);
    if (argument) call += " " + argument->describe();
    std::string expected = "a button that calls " + call + " that the player can press";
    if (!playable(expected)) return false;
    std::string why;
    Button* button = findTappable(className, method, argument, &why);
    if (!button) {
        failure(expected, why);
        return false;
    }
    button->click();
    tick();
    return true;
}

void Driver::back() {
    // Zero seconds is raised to one frame by hold, which makes this a single short press.
    hold(Key::Back, 0);
}

void Driver::hold(Key key, double seconds) {
    if (ended()) return;
    Input& input = world_.input();
    input.press(key);
    int64_t frames = std::max<int64_t>(framesFor(seconds), 1);
    for (; frames > 0 && tick(); --frames) {
    }
    // Reached also when a tick ends the loop early, so the key is not left held down in the input.
    input.release(key);
}

void Driver::pointerDown(Vec2 screenPoint, int finger) {
    if (ended()) return;
    world_.input().touchDown(finger, screenPoint);
    tick();
}

void Driver::pointerMove(Vec2 screenPoint, double seconds, int finger) {
    if (ended()) return;
    Input& input = world_.input();
    std::optional<Touch> touch = input.touch(finger);
    // The move starts where this finger last was; with no such touch it starts from the pointer's
    // position.
    Vec2 from = touch ? touch->position : input.pointerPosition();
    int64_t frames = std::max<int64_t>(framesFor(seconds), 1);
    for (int64_t i = 1; i <= frames; ++i) {
        // Each step is measured from the fixed start, so rounding does not add up and the last
        // step has f = 1. Over 0.1 s, 6 frames, a move from x 100 to 160 visits 110, 120 and so on
        // to 160.
        float f = static_cast<float>(i) / static_cast<float>(frames);
        Vec2 at = from + (screenPoint - from) * f;
        // The mouse moves the pointer without its button too; a finger moves only while it is down.
        if (finger == Input::kMouse)
            input.movePointer(at);
        else
            input.touchMove(finger, at);
        if (!tick()) return;
    }
}

void Driver::pointerUp(Vec2 screenPoint, int finger) {
    if (ended()) return;
    world_.input().touchUp(finger, screenPoint);
    tick();
}

std::optional<Vec2> Driver::screenPointOf(std::string_view path, std::string* whyNot) const {
    auto no = [whyNot](std::string why) -> std::optional<Vec2> {
        if (whyNot) *whyNot = std::move(why);
        return std::nullopt;
    };
    SceneObject* object = world_.find(path);
    if (!object) return no("nothing at that path");
    // A RectTransform settles it without a camera, so UI objects are found even in a scene that
    // has no main camera.
    if (object->getComponent<RectTransform>()) return world_.ui().restingRect(*object).center();
    const Camera* camera = Camera::main(world_);
    if (!camera) return no("no main camera to see it through");
    Vec3 p = camera->worldToScreenPoint(object->position());
    // Depth is tested before x and y are used, because a point behind a camera has no meaningful
    // place on the screen. The two are not compared with the screen's size here.
    if (p.z <= 0) return no("an object behind the main camera");
    return Vec2{p.x, p.y};
}

namespace {

// Read in both directions, by parseKey and keyName, so names and keys must each stay unique. The
// size has to follow the list: a larger one would leave blank rows that lookups also visit.
constexpr std::array<std::pair<std::string_view, Key>, 7> kKeys{{
    {"back", Key::Back},
    {"up", Key::Up},
    {"down", Key::Down},
    {"left", Key::Left},
    {"right", Key::Right},
    {"brake", Key::Brake},
    {"camera", Key::Camera},
}};

}  // namespace

// The match is exact, including case. An unknown name leaves `out` untouched, so callers must look
// at the result first.
bool parseKey(std::string_view name, Key& out) {
    for (auto& [n, key] : kKeys)
        if (n == name) return out = key, true;
    return false;
}

std::string_view keyName(Key key) {
    for (auto& [n, k] : kKeys)
        if (k == key) return n;
    // This word is not in the table, so parseKey does not turn it back into a key.
    return "none";
}

}  // namespace rt
