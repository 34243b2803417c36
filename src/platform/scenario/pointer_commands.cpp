// The commands of docs/scenarios.md for fingers and the screen: a press that stays down, a drag, a
// release, a quick touch, each by finger 0 or a named one, over an object or at a screen point; a
// finger's every step at a screen point between two frames, as a recorded play writes them; the
// screen's size in pixels and the margins its UI keeps clear, and whether the window shows every frame.
#include "platform/driver.h"
#include "platform/presenter.h"
#include "platform/scenario/commands.h"
#include "platform/scenario/session.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace rt::scenario {

namespace {

constexpr int kMaxScreenPixels = 16384;
constexpr int kFingers = 10;

float number(const Word& word, std::string_view what) {
    Value v = parseValue(word);
    if (word.quoted || (v.kind() != ValueKind::Int && v.kind() != ValueKind::Float))
        throw ScriptError(std::string(what) + " must be a number, not " + word.source());
    return v.asFloat();
}

// Takes a trailing `finger N` off the words.
int fingerOf(Args& args) {
    if (args.size() < 2 || args[args.size() - 2].quoted || args[args.size() - 2].text != "finger") return 0;
    const Word& n = args.back();
    Value v = parseValue(n);
    if (n.quoted || v.kind() != ValueKind::Int || v.asInt() < 0 || v.asInt() >= kFingers)
        throw ScriptError("a finger is a number from 0 to " + std::to_string(kFingers - 1) + ", not " +
                          n.source());
    args = args.first(args.size() - 2);
    return static_cast<int>(v.asInt());
}

// Finger 0 is the one a script uses without naming it.
std::string fingerName(int finger) {
    return finger == 0 ? "a finger" : "finger " + std::to_string(finger);
}

// Where a finger goes: over the object at a path, at a screen point, or where it is.
struct Place {
    std::string path;
    std::optional<Vec2> point;
    bool given() const { return !path.empty() || point; }
    std::string describe() const {
        if (!path.empty()) return quote(path);
        if (point)
            return std::to_string(static_cast<int>(point->x)) + " " +
                   std::to_string(static_cast<int>(point->y));
        return "where it is";
    }
};

Place placeOf(Args args, std::string_view command, bool optional) {
    Place place;
    if (args.size() == 1 && args[0].quoted) {
        place.path = args[0].text;
    } else if (args.size() == 2) {
        place.point = Vec2{number(args[0], "X"), number(args[1], "Y")};
    } else if (!(optional && args.empty())) {
        throw ScriptError(std::string(command) +
                          " takes an object's path in quotes or a screen point X Y, not " +
                          (args.empty() ? std::string("nothing") : args.source()));
    }
    return place;
}

std::optional<Vec2> pointOf(Session& s, const Place& place, const std::string& expected) {
    if (place.point) return place.point;
    std::string why;
    std::optional<Vec2> point = s.driver().screenPointOf(place.path, &why);
    if (!point) s.fail(expected, why);
    return point;
}

// The finger's own position if it is down; a failure otherwise.
std::optional<Vec2> wherePressed(Session& s, int finger, const std::string& expected) {
    if (std::optional<Touch> t = s.world().input().touch(finger); t && t->held) return t->position;
    s.fail(expected, (finger == 0 ? std::string("the finger") : fingerName(finger)) + " not down");
    return std::nullopt;
}

// A finger goes down over a place and stays there (press), or goes down and lifts again (touch).
Step fingerDown(Args args, const char* command, bool lifts) {
    int finger = fingerOf(args);
    Place place = placeOf(args, command, false);
    return [finger, place, lifts](Session& s) {
        std::string expected =
            fingerName(finger) + (lifts ? " touching " : " pressed on ") + place.describe();
        std::optional<Vec2> point = pointOf(s, place, expected);
        if (!point) return;
        s.driver().pointerDown(*point, finger);
        if (lifts) s.driver().pointerUp(*point, finger);
        s.pass();
    };
}

Step press(Args args, const ParseContext&) {
    return fingerDown(args, "press", false);
}

Step touch(Args args, const ParseContext&) {
    return fingerDown(args, "touch", true);
}

Step release(Args args, const ParseContext&) {
    int finger = fingerOf(args);
    Place place = placeOf(args, "release", true);
    return [finger, place](Session& s) {
        std::string expected =
            fingerName(finger) + " lifted " + (place.given() ? "over " : "") + place.describe();
        std::optional<Vec2> point = place.given() ? pointOf(s, place, expected) : std::nullopt;
        if (place.given() && !point) return;
        std::optional<Vec2> down = wherePressed(s, finger, expected);
        if (!down) return;
        if (!point) point = down;
        s.driver().pointerUp(*point, finger);
        s.pass();
    };
}

Step drag(Args args, const ParseContext&) {
    int finger = fingerOf(args);
    args.expectCount(3, 3, "drag DX DY SECONDS [finger N]");
    Vec2 by{number(args[0], "DX"), number(args[1], "DY")};
    double seconds = parseSeconds(args[2]);
    return [finger, by, seconds](Session& s) {
        // Canvas units, so that a drag covers the same part of the screen at every size.
        float scale = s.world().ui().canvasScale();
        std::optional<Touch> t = s.world().input().touch(finger);
        Vec2 from = t ? t->position : s.world().input().pointerPosition();
        s.driver().pointerMove(from + by * scale, seconds, finger);
    };
}

// A finger goes down, moves or lifts at X Y before the next frame; no frame plays, nothing is checked.
Step fingerStep(Args args, std::string_view command, void (*step)(Input&, int, Vec2)) {
    int finger = fingerOf(args);
    args.expectCount(2, 2, std::string(command) + " X Y [finger N]");
    Vec2 at{number(args[0], "X"), number(args[1], "Y")};
    return [finger, at, step](Session& s) { step(s.world().input(), finger, at); };
}

Step fingerDownStep(Args args, const ParseContext&) {
    return fingerStep(args, "finger-down", [](Input& in, int id, Vec2 at) { in.touchDown(id, at); });
}

// Finger 0 is the mouse in a window: it moves the pointer without its button too.
Step fingerMoveStep(Args args, const ParseContext&) {
    return fingerStep(args, "finger-move", [](Input& in, int id, Vec2 at) {
        if (id == Input::kMouse)
            in.movePointer(at);
        else
            in.touchMove(id, at);
    });
}

Step fingerUpStep(Args args, const ParseContext&) {
    return fingerStep(args, "finger-up", [](Input& in, int id, Vec2 at) { in.touchUp(id, at); });
}

// A whole number of pixels from `least` to kMaxScreenPixels.
int pixels(const Word& word, int least, std::string_view what) {
    Value v = parseValue(word);
    if (word.quoted || v.kind() != ValueKind::Int || v.asInt() < least || v.asInt() > kMaxScreenPixels)
        throw ScriptError(std::string(what) + " is a whole number of pixels from " + std::to_string(least) +
                          " to " + std::to_string(kMaxScreenPixels) + ", not " + word.source());
    return v.asInt();
}

Step screen(Args args, const ParseContext&) {
    args.expectCount(2, 2, "screen WIDTH HEIGHT");
    int w = pixels(args[0], 1, "a screen side"), h = pixels(args[1], 1, "a screen side");
    return [w, h](Session& s) {
        s.world().device().setScreenSize(w, h);
        if (s.presenter()) s.presenter()->resize(s.world(), w, h);
    };
}

Step safeArea(Args args, const ParseContext&) {
    args.expectCount(4, 4, "safe-area LEFT TOP RIGHT BOTTOM");
    SafeArea m{pixels(args[0], 0, "a margin"), pixels(args[1], 0, "a margin"), pixels(args[2], 0, "a margin"),
               pixels(args[3], 0, "a margin")};
    return [m](Session& s) { s.world().device().setSafeArea(m); };
}

Step show(Args args, const ParseContext&) {
    args.expectCount(1, 1, "show frames|screenshots");
    if (args[0].quoted || (args[0].text != "frames" && args[0].text != "screenshots"))
        throw ScriptError("show takes frames or screenshots, not " + args[0].source());
    bool frames = args[0].text == "frames";
    return [frames](Session& s) { s.driver().setShowingFrames(frames); };
}

}  // namespace

void addPointerCommands(CommandSet& commands) {
    commands.addCommand("show", show);
    commands.addCommand("press", press);
    commands.addCommand("release", release);
    commands.addCommand("touch", touch);
    commands.addCommand("drag", drag);
    commands.addCommand("finger-down", fingerDownStep);
    commands.addCommand("finger-move", fingerMoveStep);
    commands.addCommand("finger-up", fingerUpStep);
    commands.addCommand("screen", screen);
    commands.addCommand("safe-area", safeArea);
}

}  // namespace rt::scenario
