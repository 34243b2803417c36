// The commands of docs/scenarios.md that set up and play the game. `expect` and `run-until` take their
// conditions from the condition table (standard_conditions.cpp and whatever a feature adds).
#include <cstdio>

#include "platform/driver.h"
#include "platform/presenter.h"
#include "platform/scenario/commands.h"
#include "platform/scenario/method_call.h"
#include "platform/scenario/path.h"
#include "platform/scenario/session.h"
#include "platform/world.h"

namespace rt::scenario {

namespace {

// %g drops trailing zeros, so 5 seconds reads 5 and a quarter of a second 0.25, where
// std::to_string would write 0.250000.
std::string secondsText(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", s);
    return buf;
}

// The words are checked while the script is read; the returned step only writes the preference. It
// reports neither pass nor fail, so a set line adds nothing to the tally.
Step setPreference(Args args, const ParseContext&) {
    constexpr std::string_view kUsage = "set int|float|string KEY VALUE";
    args.expectCount(3, 3, kUsage);
    const std::string& type = args[0].text;
    std::string key = args[1].text;
    Value value = parseValue(args[2]);
    ValueKind kind = type == "int"      ? ValueKind::Int
                     : type == "float"  ? ValueKind::Float
                     : type == "string" ? ValueKind::String
                                        : ValueKind::None;
    // None marks a type word other than int, float or string, and has to be refused before fits is
    // asked about it.
    if (kind == ValueKind::None || args[0].quoted) throw ScriptError("expects " + std::string(kUsage));
    if (!fits(kind, value)) throw ScriptError(args[2].source() + " is not " + std::string(kindName(kind)));
    return [kind, key, value](Session& s) {
        Prefs& prefs = s.world().prefs();
        // fits has accepted the value for this kind at parse time, which is why the conversions
        // here go without a check.
        if (kind == ValueKind::Int) prefs.setInt(key, value.asInt());
        if (kind == ValueKind::Float) prefs.setFloat(key, value.asFloat());
        if (kind == ValueKind::String) prefs.setString(key, value.asString());
    };
}

Step setOnline(Args args, const ParseContext&) {
    args.expectCount(1, 1, "online yes|no");
    const std::string& word = args[0].text;
    if (args[0].quoted || (word != "yes" && word != "no")) throw ScriptError("expects online yes|no");
    // A script tells only online from offline: yes becomes ViaLocalArea, and no other kind of
    // connection can be chosen here.
    Reachability r = word == "yes" ? Reachability::ViaLocalArea : Reachability::NotReachable;
    return [r](Session& s) { s.world().device().setReachability(r); };
}

Step setPlatform(Args args, const ParseContext&) {
    args.expectCount(1, 1, "platform NAME");
    Platform platform{};
    if (!parsePlatform(args[0].text, platform)) {
        // The names in the message come from the list below, so a Platform added later must be
        // added there by hand to be mentioned.
        std::string names;
        for (Platform p :
             {Platform::Linux, Platform::Windows, Platform::MacOS, Platform::Android, Platform::IPhone})
            names += (names.empty() ? "" : ", ") + std::string(platformName(p));
        throw ScriptError("unknown platform " + args[0].source() + " (one of " + names + ")");
    }
    return [platform](Session& s) { s.world().device().setPlatform(platform); };
}

Step setRemote(Args args, const ParseContext&) {
    args.expectCount(2, 2, "remote KEY VALUE");
    std::string key = args[0].text;
    Value value = parseValue(args[1]);
    if (value.isNone()) throw ScriptError("a remote setting needs a value, not none");
    return [key, value](Session& s) { s.world().remote().set(key, value); };
}

// A scene named on the line is looked up now, so a wrong name is reported before anything runs.
// Without a name the choice waits for the step, because startScene belongs to the session, which a
// parser does not see.
Step start(Args args, const ParseContext& context) {
    args.expectCount(0, 1, "start [SCENE]");
    std::string named = args.empty() ? "" : args[0].text;
    if (!named.empty() && context.scenes.indexOf(named) < 0)
        throw ScriptError("no scene named " + quote(named) + " in the scene list");
    return [named](Session& s) {
        Scenes& scenes = s.world().scenes();
        // The name on the line wins, then startScene, then the first scene of the list.
        std::string name = named.empty() ? s.startScene : named;
        if (name.empty()) {
            if (scenes.count() == 0) return s.fail("a scene to start", "an empty scene list");
            name = scenes.nameAt(0);
        }
        // Looked up here as well, since a name taken from startScene has not been checked until
        // now.
        if (scenes.indexOf(name) < 0)
            return s.fail("scene " + quote(name) + " to start", "no scene of that name");
        scenes.load(name);
        s.driver().tick();
        // An alias starts the scene it names, which reads as current under its own name.
        if (scenes.current() != scenes.nameAt(scenes.indexOf(name)))
            return s.fail("scene " + quote(name) + " to start",
                          scenes.current().empty() ? "no scene" : quote(scenes.current()));
        s.pass();
    };
}

// The step reports no pass of its own; the line enters the tally only if the driver reports a
// failure while the time runs.
Step run(Args args, const ParseContext&) {
    args.expectCount(1, 1, "run SECONDS");
    double seconds = parseSeconds(args[0]);
    return [seconds](Session& s) { s.driver().run(seconds); };
}

// The last word is the time limit and the words before it are the condition: run-until timescale 0
// 5 waits up to 5 seconds for timescale 0.
Step runUntil(Args args, const ParseContext& context) {
    if (args.size() < 2) throw ScriptError("expects run-until CONDITION SECONDS");
    double seconds = parseSeconds(args.back());
    Args conditionWords = args.first(args.size() - 1);
    Condition condition = context.commands.parseCondition(conditionWords, context);
    std::string expected = conditionWords.source() + " within " + secondsText(seconds) + " s";
    return [condition, seconds, expected](Session& s) {
        // Kept outside the lambda so that, after a wait that failed, its text tells what the
        // condition saw last.
        Check last;
        bool held = s.driver().runUntil(
            [&] {
                last = condition(s);
                return last.holds && !last.broken;
            },
            seconds);
        if (held) return s.pass();
        std::string found = last.found;
        // The window is asked about first, so when both are true the message blames the window and
        // not the game.
        if (s.driver().windowClosed())
            found += " when the window closed";
        else if (s.driver().ended())
            found += " when the game quit";
        s.fail(expected, found);
    };
}

// The quotes tell the two forms apart: a quoted first word is an object's path, anything else is
// Class.method with an optional argument. The steps themselves only report a pass; a tap that
// could not be made reaches the session through the failure handler it gave the driver.
Step tap(Args args, const ParseContext& context) {
    constexpr std::string_view kUsage = "tap Class.method [ARG] or tap \"PATH\"";
    if (!args.empty() && args[0].quoted) {
        args.expectCount(1, 1, kUsage);
        std::string path = args[0].text;
        return [path](Session& s) {
            if (s.driver().tap(path)) s.pass();
        };
    }
    // Only the class name, the first step's name and the argument are kept, because the driver
    // finds the button by those; no component is resolved here.
    MethodCall call = parseMethodCall(args, context, kUsage, true);
    std::string className(call.path.root().name());
    std::string method = call.path.steps()[0].name;
    return [className, method, argument = call.argument](Session& s) {
        if (s.driver().tapMethod(className, method, argument)) s.pass();
    };
}

Step back(Args args, const ParseContext&) {
    args.expectCount(0, 0, "back (nothing after it)");
    return [](Session& s) { s.driver().back(); };
}

// Key names are bare words: hold left 1 is taken, while the same line with left in quotes is
// refused as an unknown key.
Step hold(Args args, const ParseContext&) {
    args.expectCount(2, 2, "hold KEY SECONDS");
    Key key{};
    if (args[0].quoted || !parseKey(args[0].text, key))
        throw ScriptError("unknown key " + args[0].source() +
                          " (back, up, down, left, right, brake or camera)");
    double seconds = parseSeconds(args[1]);
    return [key, seconds](Session& s) { s.driver().hold(key, seconds); };
}

// Calls the method on the component itself, with no button involved, unlike tap. The path is
// followed when the line plays, so it finds the component that is in the scene at that moment.
Step call(Args args, const ParseContext& context) {
    MethodCall parsed = parseMethodCall(args, context, "call Class.method [ARG]", false);
    Value argument;
    if (parsed.argument) argument = *parsed.argument;
    return [path = parsed.path, argument, expected = "call " + parsed.source + " to run"](Session& s) {
        Resolved r = resolve(path, s.world());
        if (!r.ok) return s.fail(expected, r.problem);
        // The log's length before the call shows whether the call wrote to it. If a failed call
        // takes it from 7 lines to 8, the last line is quoted as the error; if it stays at 7, the
        // message is just "an error".
        size_t logged = s.world().log().lines().size();
        if (s.world().callMethod(*r.target, r.method->name, argument)) return s.pass();
        const auto& lines = s.world().log().lines();
        s.fail(expected, lines.size() > logged ? "an error: " + lines.back().text : "an error");
    };
}

// Judges the condition once, at the moment the line plays; run-until is the command that waits for
// one.
Step expect(Args args, const ParseContext& context) {
    Condition condition = context.commands.parseCondition(args, context);
    std::string expected = args.source();
    return [condition, expected](Session& s) {
        Check c = condition(s);
        // A broken check fails whatever holds says: it means there was nothing to judge, such as a
        // path that did not resolve.
        if (c.holds && !c.broken) return s.pass();
        s.fail(expected, c.found);
    };
}

// The line passes when the presenter reports the picture written, and fails in a run without a
// presenter. What the picture shows is not compared with anything.
Step screenshot(Args args, const ParseContext&) {
    args.expectCount(1, 1, "screenshot \"PATH\"");
    std::string path = args[0].text;
    return [path](Session& s) {
        std::string expected = "a screenshot written to " + quote(path);
        if (!s.presenter()) return s.fail(expected, "a headless run, which has no window to take it from");
        std::string error;
        if (s.presenter()->screenshot(s.world(), path, error)) return s.pass();
        s.fail(expected, error.empty() ? "an error" : error);
    };
}

}  // namespace

void addStandardCommands(CommandSet& commands) {
    commands.addCommand("set", setPreference);
    commands.addCommand("online", setOnline);
    commands.addCommand("platform", setPlatform);
    commands.addCommand("remote", setRemote);
    commands.addCommand("start", start);
    commands.addCommand("run", run);
    // The true marks a command that checks something. parseScript refuses a script with no such
    // line, so one made only of start and tap lines is refused even though those steps can report
    // a pass.
    commands.addCommand("run-until", runUntil, true);
    commands.addCommand("tap", tap);
    commands.addCommand("back", back);
    commands.addCommand("hold", hold);
    commands.addCommand("call", call);
    commands.addCommand("expect", expect, true);
    commands.addCommand("screenshot", screenshot, true);
}

}  // namespace rt::scenario
