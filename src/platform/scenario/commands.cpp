/*
 * Keeps the tables that turn a script's words into runnable steps and conditions. `standard` fills
 * a set through the add functions, each of which registers parsers by name. Later a name is looked
 * up, and its parser gets the words and returns a function to run against a session. Conditions
 * take one more stage: leading `not` words are stripped first, and the bare condition's result is
 * inverted if needed.
 */
#include "platform/scenario/commands.h"

#include "platform/check.h"

namespace rt::scenario {

std::string Args::source() const {
    std::string out;
    for (const Word& w : words_) out += (out.empty() ? "" : " ") + w.source();
    return out;
}

// Both bounds are inclusive, so equal ones demand an exact count: 2, 2 refuses one word and three
// alike.
void Args::expectCount(size_t min, size_t max, std::string_view usage) const {
    if (words_.size() < min || words_.size() > max) throw ScriptError("expects " + std::string(usage));
}

CommandSet CommandSet::standard() {
    CommandSet set;
    addStandardCommands(set);
    addPointerCommands(set);
    addStandardConditions(set);
    addDeviceCommands(set);
    addReplayCommands(set);
    return set;
}

void CommandSet::addCommand(std::string name, StepParser parse, bool expects) {
    RT_CHECK(!commands_.contains(name), "the scenario command \"" + name + "\" is added twice");
    // Must come before the `emplace` below, which moves the name away.
    if (expects) expecting_.insert(name);
    commands_.emplace(std::move(name), std::move(parse));
}

void CommandSet::addCondition(std::string name, ConditionParser parse) {
    RT_CHECK(!conditions_.contains(name), "the scenario condition \"" + name + "\" is added twice");
    conditions_.emplace(std::move(name), std::move(parse));
}

// Null for an unknown name. A found pointer stays valid while more commands are added, since a map
// does not move its entries.
const StepParser* CommandSet::command(std::string_view name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second;
}

Condition CommandSet::parseCondition(Args args, const ParseContext& context) const {
    // `not` is counted rather than parsed into itself: a line of thousands of them must not run the
    // parser, or the checks it builds, out of stack.
    size_t nots = 0;
    while (nots < args.size() && !args[nots].quoted && args[nots].text == "not") ++nots;
    // Eight in a row pass, nine throw.
    if (nots > kDeepestNot)
        throw ScriptError("nests " + std::to_string(nots) + " `not` in one another; at most " +
                          std::to_string(kDeepestNot) + " may be");
    args = args.from(nots);
    if (args.empty()) throw ScriptError("expects a condition");
    Condition condition = parseBareCondition(args, context);
    // Pairs cancel out: two `not` give the bare condition back, three invert it once, so at most
    // one wrapper is built.
    if (nots % 2 == 0) return condition;
    return [condition](Session& s) {
        Check c = condition(s);
        // Only `holds` flips. `broken` passes through untouched, so a check that could not be made
        // still says so under `not`.
        c.holds = !c.holds;
        return c;
    };
}

Condition CommandSet::parseBareCondition(Args args, const ParseContext& context) const {
    const Word& head = args[0];
    if (head.quoted) throw ScriptError("a condition starts with a word, not a quoted text");
    std::string_view name = head.text;
    if (name.find('.') != std::string_view::npos) name = ".";  // a path: Class.member VALUE
    auto it = conditions_.find(name);
    if (it == conditions_.end()) throw ScriptError("unknown expectation \"" + head.text + "\"");
    // A path condition needs its first word, which is the path itself; a named one gets just the
    // words after its name.
    return it->second(name == "." ? args : args.from(1), context);
}

}  // namespace rt::scenario
