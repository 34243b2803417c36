// The commands of docs/scenarios.md that a recorded play is written in: the random source's seed, a
// driving key going down or up and the stick steering between two frames, playing on to a given frame,
// and the digest of where everything is.
#include <charconv>
#include <cmath>

#include "platform/driver.h"
#include "platform/scenario/commands.h"
#include "platform/scenario/positions.h"
#include "platform/scenario/session.h"
#include "platform/world.h"

namespace rt::scenario {

namespace {

// Digits only: a frame count or a seed is never negative, and one too large is refused, not wrapped.
uint64_t wholeNumber(const Word& word, std::string_view what) {
    uint64_t n = 0;
    const std::string& t = word.text;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    // Parsing stops at the first character that is not a digit, so `12x` leaves `end` short of the
    // text's end and is refused. 18446744073709551616, one past the range, sets `ec` instead.
    if (word.quoted || t.empty() || t.front() == '-' || ec != std::errc() || end != t.data() + t.size())
        throw ScriptError(std::string(what) + " is a whole number from 0 to 18446744073709551615, not " +
                          word.source());
    return n;
}

// The number is read while the script is parsed, but the random source is seeded when the line
// runs, so where the line stands among the others matters.
Step seed(Args args, const ParseContext&) {
    args.expectCount(1, 1, "seed N");
    uint64_t n = wholeNumber(args[0], "a seed");
    return [n](Session& s) { s.world().random().seed(n); };
}

// The target is a total count, not a number of frames to add: with 40 frames played, `frame 100`
// ticks 60 more, `frame 40` passes without a tick, and `frame 39` fails.
Step frame(Args args, const ParseContext&) {
    args.expectCount(1, 1, "frame N");
    uint64_t target = wholeNumber(args[0], "a frame");
    return [target](Session& s) {
        Driver& driver = s.driver();
        std::string expected = "frame " + std::to_string(target) + " still to come";
        if (driver.frames() > target)
            return s.fail(expected, std::to_string(driver.frames()) + " frames played already");
        // A false tick() ends the loop early. The count then decides the outcome, so a last tick
        // that still reached the target passes.
        while (driver.frames() < target && driver.tick()) {
        }
        if (driver.frames() < target)
            return s.fail(expected,
                          std::string(driver.windowClosed() ? "the window closed" : "the game quit") +
                              " after frame " + std::to_string(driver.frames()));
        s.pass();
    };
}

// Makes the parser for one direction; `down` is fixed when the command is registered and the key
// when the line is parsed, so an unknown key is an error before anything runs.
StepParser keyStep(bool down) {
    return [down](Args args, const ParseContext&) -> Step {
        args.expectCount(1, 1, down ? "key-down KEY" : "key-up KEY");
        Key key{};
        if (args[0].quoted || !parseKey(args[0].text, key))
            throw ScriptError("unknown key " + args[0].source() +
                              " (back, up, down, left, right, brake or camera)");
        // Plays no frame itself: the lines between a key-down and its key-up, such as `frame 30`,
        // decide how long the key is held.
        return [key, down](Session& s) {
            if (down)
                s.world().input().press(key);
            else
                s.world().input().release(key);
        };
    };
}

Step steer(Args args, const ParseContext&) {
    constexpr std::string_view kUsage = "steer AXIS (-1, full left, to 1, full right)";
    args.expectCount(1, 1, kUsage);
    Value v = parseValue(args[0]);
    // The kind is tested before asFloat(), so only numbers are compared. Both `1` and `0.25` are
    // accepted and `1.5` is refused; written as a negated `<=`, the test would turn down a NaN as
    // well.
    if (args[0].quoted || (v.kind() != ValueKind::Int && v.kind() != ValueKind::Float) ||
        !(std::fabs(v.asFloat()) <= 1))
        throw ScriptError("expects " + std::string(kUsage) + ", not " + args[0].source());
    float axis = v.asFloat();
    return [axis](Session& s) { s.world().input().setSteerAxis(axis); };
}

Condition positions(Args args, const ParseContext&) {
    args.expectCount(1, 1, "positions DIGEST");
    std::optional<uint64_t> wanted = args[0].quoted ? std::nullopt : parseDigest(args[0].text);
    if (!wanted) throw ScriptError("a digest is up to 16 hexadecimal digits, not " + args[0].source());
    // The digest is worked out anew at each evaluation, and its text goes back with the result so
    // that a failure can show what was found.
    return [digest = *wanted](Session& s) {
        uint64_t found = positionDigest(s.world());
        return Check{found == digest, digestText(found)};
    };
}

}  // namespace

// `positions` is added as a condition because it yields a Check to be judged; the others yield
// steps that act on the session.
void addReplayCommands(CommandSet& commands) {
    commands.addCommand("seed", seed);
    commands.addCommand("frame", frame);
    commands.addCommand("key-down", keyStep(true));
    commands.addCommand("key-up", keyStep(false));
    commands.addCommand("steer", steer);
    commands.addCondition("positions", positions);
}

}  // namespace rt::scenario
