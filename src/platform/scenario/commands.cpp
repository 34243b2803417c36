/*
 * Holds the tables of scenario commands and conditions and finds the parser for a word. A set is
 * filled first, by standard() and by features adding their own names, and is then read while a
 * script is parsed. Parsing a condition yields a closure that runs later against a session.
 */
#include "platform/scenario/commands.h"

#include "platform/check.h"

namespace rt::scenario {

std::string Args::source() const {
    std::string out;
    for (const Word& w : words_) out += (out.empty() ? "" : " ") + w.source();
    return out;
}

void Args::expectCount(size_t min, size_t max, std::string_view usage) const {
    if (words_.size() < min || words_.size() > max) throw ScriptError("expects " + std::string(usage));
}

CommandSet CommandSet::standard() {
    CommandSet set;
    addStandardCommands(set);
    addPointerCommands(set);
    addStandardConditions(set);
    addDeviceCommands(set);
    return set;
}

void CommandSet::addCommand(std::string name, StepParser parse, bool expects) {
    RT_CHECK(!commands_.contains(name), "the scenario command \"" + name + "\" is added twice");
    // The name is copied here before the next line moves it away.
    if (expects) expecting_.insert(name);
    commands_.emplace(std::move(name), std::move(parse));
}

void CommandSet::addCondition(std::string name, ConditionParser parse) {
    RT_CHECK(!conditions_.contains(name), "the scenario condition \"" + name + "\" is added twice");
    conditions_.emplace(std::move(name), std::move(parse));
}

const StepParser* CommandSet::command(std::string_view name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second;
}

Condition CommandSet::parseCondition(Args args, const ParseContext& context) const {
    if (args.empty()) throw ScriptError("expects a condition");
    const Word& head = args[0];
    if (!head.quoted && head.text == "not") {
        // Recursion lets `not not X` mean X again, and a bare `not` ends in "expects a condition".
        // Only holds is flipped; broken passes through unchanged for the caller.
        Condition inner = parseCondition(args.from(1), context);
        return [inner](Session& s) {
            Check c = inner(s);
            c.holds = !c.holds;
            return c;
        };
    }
    if (head.quoted) throw ScriptError("a condition starts with a word, not a quoted text");
    std::string_view name = head.text;
    if (name.find('.') != std::string_view::npos) name = ".";  // a path: Class.member VALUE
    auto it = conditions_.find(name);
    if (it == conditions_.end()) throw ScriptError("unknown expectation \"" + head.text + "\"");
    // Dotted paths share the entry "." and keep their first word, because it is the path itself.
    // Other conditions get just the words after their name.
    return it->second(name == "." ? args : args.from(1), context);
}

}  // namespace rt::scenario
