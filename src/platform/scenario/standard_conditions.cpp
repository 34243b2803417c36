// The expectations of docs/scenarios.md: scene, stored preferences, fields, components, time scale,
// buttons, and what the game logged, showed or opened since the start.
#include <algorithm>

#include "platform/driver.h"
#include "platform/scenario/commands.h"
#include "platform/scenario/method_call.h"
#include "platform/scenario/path.h"
#include "platform/scenario/session.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace rt::scenario {

namespace {

// An unknown name is an error while the script is read, so a misspelt scene does not turn up as a
// failed check in the middle of a run.
Condition sceneIs(Args args, const ParseContext& context) {
    args.expectCount(1, 1, "scene \"NAME\"");
    std::string name = args[0].text;
    if (context.scenes.indexOf(name) < 0)
        throw ScriptError("no scene named " + quote(name) + " in the scene list");
    return [name](Session& s) {
        const std::string& current = s.world().scenes().current();
        return Check{current == name, current.empty() ? "no scene yet" : quote(current)};
    };
}

// Makes the parser for one kind, so that int, float and string share this code. It works in three
// stages: this call fixes the kind and usage, the parser checks the key and value, and the
// condition reads the preference anew at each evaluation.
ConditionParser storedIs(ValueKind kind, std::string usage) {
    return [kind, usage](Args args, const ParseContext&) -> Condition {
        args.expectCount(2, 2, usage);
        std::string key = args[0].text;
        Value expected = parseValue(args[1]);
        if (!fits(kind, expected))
            throw ScriptError(args[1].source() + " is not " + std::string(kindName(kind)));
        return [kind, key, expected](Session& s) {
            Prefs& prefs = s.world().prefs();
            // A kind other than Int and Float is read as a string, so this must be given only one
            // of those three kinds.
            Value stored = kind == ValueKind::Int     ? Value(prefs.getInt(key))
                           : kind == ValueKind::Float ? Value(prefs.getFloat(key))
                                                      : Value(prefs.getString(key));
            // hasKey changes only the text. A key that was never stored is still compared, by what
            // the getter returns for it, and the added words tell the reader that the value did
            // not come from the store.
            return Check{stored.matches(expected),
                         stored.describe() + (prefs.hasKey(key) ? "" : " (nothing stored)")};
        };
    };
}

Condition fieldIs(Args args, const ParseContext& context) {
    args.expectCount(2, 2, "Class.member VALUE");
    if (args[0].quoted) throw ScriptError("expects Class.member VALUE");
    Path path = Path::parse(args[0].text, context.classes, Path::End::Value);
    Value expected = parseValue(args[1]);
    // The classes do not tell the kind of every path before the run. When they do, a value of the
    // wrong kind is refused here; otherwise it is left to the comparison in the condition.
    if (path.kind() && !fits(*path.kind(), expected))
        throw ScriptError(path.text() + " holds " + std::string(kindName(*path.kind())) + ", not " +
                          args[1].source());
    return [path, expected](Session& s) {
        // Followed again at each evaluation, so under run-until a path can begin to resolve once
        // its object appears.
        Resolved r = resolve(path, s.world());
        // The last true sets broken: there was no value to compare, which is not the same as a
        // value that differs.
        if (!r.ok) return Check{false, r.problem, true};
        return Check{r.value.matches(expected), describeValue(r.value)};
    };
}

Condition hasComponent(Args args, const ParseContext& context) {
    args.expectCount(2, 2, "has \"PATH\" Class");
    std::string path = args[0].text;
    const ClassInfo* cls = context.classes.find(args[1].text);
    // The condition keeps the cls pointer, so the class registry has to outlive the parsed script.
    if (!cls || args[1].quoted) throw ScriptError("unknown class " + args[1].source());
    return [path, cls](Session& s) {
        SceneObject* object = s.world().find(path);
        if (!object) return Check{false, "nothing at " + quote(path), true};
        // A destroyed component can still be in the list and does not count. The test is isA and
        // not equality, so a component of a derived class counts too, and the text then names the
        // class that was asked for.
        for (const auto& c : object->components())
            if (!c->destroyed() && c->classInfo().isA(*cls))
                return Check{true, "a " + std::string(cls->name()) + " on " + quote(path)};
        // The object was found and searched, so this is a plain no and not a broken check.
        return Check{false, "no " + std::string(cls->name()) + " on " + quote(path)};
    };
}

// A missing object gives a broken check and an inactive one a plain no, so a wrong path can be
// told from an object that is switched off.
Condition objectActive(Args args, const ParseContext&) {
    args.expectCount(1, 1, "active \"PATH\"");
    if (!args[0].quoted)
        throw ScriptError("active takes the object's path in quotes, not " + args[0].source());
    std::string path = args[0].text;
    return [path](Session& s) {
        SceneObject* object = s.world().find(path);
        if (!object) return Check{false, "nothing at " + quote(path), true};
        bool on = object->activeInHierarchy();
        return Check{on, quote(path) + (on ? " active" : " inactive")};
    };
}

Condition timeScaleIs(Args args, const ParseContext&) {
    args.expectCount(1, 1, "timescale VALUE");
    Value expected = parseValue(args[0]);
    if (!fits(ValueKind::Float, expected)) throw ScriptError(args[0].source() + " is not a number");
    return [expected](Session& s) {
        // Held as a Value so that comparing and printing follow the same rules as for stored
        // preferences.
        Value scale = s.world().clock().timeScale();
        return Check{scale.matches(expected), scale.describe()};
    };
}

// Takes the same words as the method form of tap, but only asks the driver for the button and
// presses nothing. When there is none, the driver's reason becomes the found text.
Condition tappable(Args args, const ParseContext& context) {
    MethodCall call = parseMethodCall(args, context, "tappable Class.method [ARG]", true);
    std::string className(call.path.root().name());
    std::string method = call.path.steps()[0].name;
    return [className, method, argument = call.argument](Session& s) {
        std::string why;
        Button* button = s.driver().findTappable(className, method, argument, &why);
        return Check{button != nullptr, button ? "a button on " + quote(button->object().path()) : why};
    };
}

// Log lines, notices and opened addresses: any one since the start that contains the text.
using Texts = std::vector<std::string_view> (*)(World&);

// Shared by log, notice and opened, which differ in the function that collects the texts and in
// the noun for messages. The match is a case-sensitive search for a part of the text.
ConditionParser containing(std::string usage, Texts texts, std::string noun) {
    return [usage, texts, noun](Args args, const ParseContext&) -> Condition {
        args.expectCount(1, 1, usage);
        std::string text = args[0].text;
        return [text, texts, noun](Session& s) {
            // The views point into strings they do not own, so they are collected anew at each
            // evaluation and not kept after it.
            std::vector<std::string_view> all = texts(s.world());
            auto it = std::find_if(all.begin(), all.end(), [&](std::string_view l) {
                return l.find(text) != std::string_view::npos;
            });
            if (it != all.end()) return Check{true, quote(*it)};
            if (all.empty()) return Check{false, "no " + noun + " at all"};
            // With three log lines and no match this begins "3 log lines, none containing it";
            // with one line the s is left off. back() needs the return for an empty list above.
            return Check{false, std::to_string(all.size()) + " " + noun + (all.size() == 1 ? "" : "s") +
                                    ", none containing it (the last: " + quote(all.back()) + ")"};
        };
    };
}

// The loop has to take each line by reference: a view into a copy would dangle as soon as the loop
// moved on.
std::vector<std::string_view> logTexts(World& world) {
    std::vector<std::string_view> out;
    for (const LogLine& l : world.log().lines()) out.push_back(l.text);
    return out;
}

// Copies no characters, so the strings passed in must outlive the returned views.
std::vector<std::string_view> views(const std::vector<std::string>& lines) {
    return {lines.begin(), lines.end()};
}
std::vector<std::string_view> noticeTexts(World& world) {
    return views(world.device().notices());
}
std::vector<std::string_view> openedTexts(World& world) {
    return views(world.device().openedUrls());
}

// Reads only whether the game asked to quit; it is never broken, since there is nothing to look
// up.
Condition quitAsked(Args args, const ParseContext&) {
    args.expectCount(0, 0, "quit (nothing after it)");
    return [](Session& s) {
        bool quit = s.world().device().quitRequested();
        return Check{quit, quit ? "the game asked to quit" : "the game running"};
    };
}

}  // namespace

// The names are the first word of a condition after expect or run-until. storedIs and containing
// are called here and return a parser, while the other functions are parsers themselves and are
// passed uncalled.
void addStandardConditions(CommandSet& commands) {
    commands.addCondition("scene", sceneIs);
    commands.addCondition("int", storedIs(ValueKind::Int, "int KEY VALUE"));
    commands.addCondition("float", storedIs(ValueKind::Float, "float KEY VALUE"));
    commands.addCondition("string", storedIs(ValueKind::String, "string KEY \"VALUE\""));
    // A first word with a dot: CommandSet::parseCondition hands paths to this one.
    commands.addCondition(".", fieldIs);
    commands.addCondition("has", hasComponent);
    commands.addCondition("active", objectActive);
    commands.addCondition("timescale", timeScaleIs);
    commands.addCondition("tappable", tappable);
    commands.addCondition("log", containing("log \"TEXT\"", logTexts, "log line"));
    commands.addCondition("notice", containing("notice \"TEXT\"", noticeTexts, "notice"));
    commands.addCondition("opened", containing("opened \"TEXT\"", openedTexts, "opened address"));
    commands.addCondition("quit", quitAsked);
}

}  // namespace rt::scenario
