// The commands of docs/scenarios.md that play the device around the game: the app going to the
// background and coming back, the system's low-memory warning, and the device's tilt.
#include <cmath>

#include "platform/scenario/commands.h"
#include "platform/scenario/session.h"
#include "platform/world.h"

namespace rt::scenario {

namespace {

// The largest tilt in either direction. The usage text and the error message in tilt() spell out
// the same limit, so they change together.
constexpr double kMaxTilt = 180;

// The word count is checked at parse time, and the application is touched when the returned step
// runs. The other parsers here keep the same split.
Step background(Args args, const ParseContext&) {
    args.expectCount(0, 0, "background (nothing after it)");
    return [](Session& s) { s.world().application().enterBackground(); };
}

Step foreground(Args args, const ParseContext&) {
    args.expectCount(0, 0, "foreground (nothing after it)");
    return [](Session& s) { s.world().application().enterForeground(); };
}

Step lowMemory(Args args, const ParseContext&) {
    args.expectCount(0, 0, "low-memory (nothing after it)");
    return [](Session& s) { s.world().application().lowMemory(); };
}

Step tilt(Args args, const ParseContext&) {
    constexpr std::string_view kUsage = "tilt DEGREES (clockwise positive, -180 to 180)";
    args.expectCount(1, 1, kUsage);
    Value v = parseValue(args[0]);
    // Both 30 and 30.5 are accepted, but a quoted "30" is refused whatever parseValue makes of it.
    if (args[0].quoted || (v.kind() != ValueKind::Int && v.kind() != ValueKind::Float))
        throw ScriptError("expects " + std::string(kUsage));
    double degrees = v.asFloat();
    // The comparison is negated so that NaN, which fails every ordering test, is refused as well.
    // 180 and -180 pass; 180.5 does not.
    if (!(std::fabs(degrees) <= kMaxTilt))
        throw ScriptError(args[0].source() + " is beyond a half turn (-180 to 180 degrees)");
    return [degrees](Session& s) { s.world().input().setTilt(static_cast<float>(degrees)); };
}

// Shares its word with the background command. That is no clash, because commands and conditions
// are kept in separate tables.
Condition inBackground(Args args, const ParseContext&) {
    args.expectCount(0, 0, "background (nothing after it)");
    return [](Session& s) {
        bool away = s.world().application().inBackground();
        return Check{away, away ? "in the background" : "in the foreground"};
    };
}

Condition audioPaused(Args args, const ParseContext&) {
    args.expectCount(1, 1, "audio paused");
    // `audio` has already been taken off as the condition's name, so `paused` is the one word left
    // to check. Playing audio is expected with `not`.
    if (args[0].quoted || args[0].text != "paused") throw ScriptError("expects audio paused");
    return [](Session& s) {
        bool paused = s.world().audio().paused();
        return Check{paused, paused ? "audio paused" : "audio playing"};
    };
}

}  // namespace

void addDeviceCommands(CommandSet& commands) {
    commands.addCommand("background", background);
    commands.addCommand("foreground", foreground);
    commands.addCommand("low-memory", lowMemory);
    commands.addCommand("tilt", tilt);
    commands.addCondition("background", inBackground);
    commands.addCondition("audio", audioPaused);
}

}  // namespace rt::scenario
