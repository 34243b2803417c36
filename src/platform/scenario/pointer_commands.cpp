// The commands of docs/scenarios.md for the finger and the screen: a press that stays down, a drag, a
// release anywhere, and the screen's size in pixels.
#include "platform/driver.h"
#include "platform/presenter.h"
#include "platform/scenario/commands.h"
#include "platform/scenario/session.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace rt::scenario {

namespace {

constexpr int kMaxScreenPixels = 16384;

float number(const Word& word, std::string_view what) {
    Value v = parseValue(word);
    if (word.quoted || (v.kind() != ValueKind::Int && v.kind() != ValueKind::Float))
        throw ScriptError(std::string(what) + " must be a number, not " + word.source());
    return v.asFloat();
}

// Where the finger goes: over the object at the path, or where it is when none is given.
std::optional<Vec2> target(Session& s, const std::string& path, const std::string& expected) {
    if (path.empty()) return s.world().input().pointerPosition();
    std::string why;
    std::optional<Vec2> point = s.driver().screenPointOf(path, &why);
    if (!point) s.fail(expected, why);
    return point;
}

Step press(Args args, const ParseContext&) {
    args.expectCount(1, 1, "press \"PATH\"");
    if (!args[0].quoted)
        throw ScriptError("press takes the object's path in quotes, not " + args[0].source());
    std::string path = args[0].text;
    return [path](Session& s) {
        std::optional<Vec2> point = target(s, path, "a finger pressed on " + quote(path));
        if (!point) return;
        s.driver().pointerDown(*point);
        s.pass();
    };
}

Step release(Args args, const ParseContext&) {
    args.expectCount(0, 1, "release [\"PATH\"]");
    if (!args.empty() && !args[0].quoted)
        throw ScriptError("release takes the object's path in quotes, not " + args[0].source());
    std::string path = args.empty() ? "" : args[0].text;
    return [path](Session& s) {
        std::optional<Vec2> point = target(s, path, "a finger lifted over " + quote(path));
        if (!point) return;
        s.driver().pointerUp(*point);
        s.pass();
    };
}

Step drag(Args args, const ParseContext&) {
    args.expectCount(3, 3, "drag DX DY SECONDS");
    Vec2 by{number(args[0], "DX"), number(args[1], "DY")};
    double seconds = parseSeconds(args[2]);
    return [by, seconds](Session& s) {
        // Canvas units, so that a drag covers the same part of the screen at every size.
        float scale = s.world().ui().canvasScale();
        s.driver().pointerMove(s.world().input().pointerPosition() + by * scale, seconds);
    };
}

Step screen(Args args, const ParseContext&) {
    args.expectCount(2, 2, "screen WIDTH HEIGHT");
    int size[2];
    for (int i = 0; i < 2; ++i) {
        Value v = parseValue(args[i]);
        if (args[i].quoted || v.kind() != ValueKind::Int || v.asInt() < 1 || v.asInt() > kMaxScreenPixels)
            throw ScriptError("a screen side is a whole number of pixels from 1 to " +
                              std::to_string(kMaxScreenPixels) + ", not " + args[i].source());
        size[i] = v.asInt();
    }
    return [w = size[0], h = size[1]](Session& s) {
        s.world().device().setScreenSize(w, h);
        if (s.presenter()) s.presenter()->resize(s.world(), w, h);
    };
}

}  // namespace

void addPointerCommands(CommandSet& commands) {
    commands.addCommand("press", press);
    commands.addCommand("release", release);
    commands.addCommand("drag", drag);
    commands.addCommand("screen", screen);
}

}  // namespace rt::scenario
