// The commands a scenario script knows, by name. Each is parsed when the script is read (so that a bad
// line stops the script before anything runs) into a step that runs later. Expectations are conditions:
// `expect CONDITION`, `expect not CONDITION` and `run-until CONDITION SECONDS` all use them.
//
// A feature adds its own commands from its own file, given the set the runner uses:
//
//     void addAdCommands(rt::scenario::CommandSet& commands) {
//         commands.addCondition("ad", [](rt::scenario::Args args, const rt::scenario::ParseContext&) {
//             args.expectCount(2, 2, "ad NETWORK KIND");
//             std::string network = args[0].text;
//             return rt::scenario::Condition([network](rt::scenario::Session& s) { … return Check{…}; });
//         });
//     }
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "platform/scenario/words.h"

namespace rt {
class ClassRegistry;
class Scenes;
}  // namespace rt

namespace rt::scenario {

class CommandSet;
class Session;

// The outcome of a condition. `found` says what the game showed, as the failure line prints it.
struct Check {
    bool holds = false;
    std::string found;
    // The check could not be made at all (no such component in the scene): it fails even under `not`.
    bool broken = false;
};

using Step = std::function<void(Session&)>;
using Condition = std::function<Check(Session&)>;

// The words after a command's name.
class Args {
public:
    explicit Args(std::span<const Word> words) : words_(words) {}
    size_t size() const { return words_.size(); }
    bool empty() const { return words_.empty(); }
    const Word& operator[](size_t i) const { return words_[i]; }
    const Word& back() const { return words_.back(); }
    Args from(size_t first) const { return Args(words_.subspan(std::min(first, words_.size()))); }
    Args first(size_t count) const { return Args(words_.first(std::min(count, words_.size()))); }
    // The words as the script wrote them, one space apart.
    std::string source() const;
    // Throws ScriptError "expects USAGE" unless there are `min` to `max` words.
    void expectCount(size_t min, size_t max, std::string_view usage) const;

private:
    std::span<const Word> words_;
};

// What a parser may check names against before the run.
struct ParseContext {
    const ClassRegistry& classes;
    const Scenes& scenes;
    const CommandSet& commands;
    // The folder of the script file: relative paths a command names are read from there.
    std::string scriptFolder;
};

using StepParser = std::function<Step(Args args, const ParseContext& context)>;
using ConditionParser = std::function<Condition(Args args, const ParseContext& context)>;

class CommandSet {
public:
    // Every command of docs/scenarios.md.
    static CommandSet standard();

    // A name may be given once; a second registration is a programmer's error. A command that `expects`
    // checks what the game did (expect, run-until, screenshot): a script needs one such line at least.
    void addCommand(std::string name, StepParser parse, bool expects = false);
    // `expect NAME …`; a first word with a dot is a path (`expect Class.member VALUE`) instead.
    void addCondition(std::string name, ConditionParser parse);

    const StepParser* command(std::string_view name) const;
    bool expects(std::string_view command) const { return expecting_.contains(command); }
    // An expectation's words (after `expect`, or between `run-until` and its seconds), `not` included.
    // The condition reports `found`; the caller reports the words themselves as what was expected.
    // More than kDeepestNot `not` in a row is refused: no honest script needs them.
    Condition parseCondition(Args args, const ParseContext& context) const;
    static constexpr size_t kDeepestNot = 8;

private:
    Condition parseBareCondition(Args args, const ParseContext& context) const;
    std::map<std::string, StepParser, std::less<>> commands_;
    std::set<std::string, std::less<>> expecting_;
    std::map<std::string, ConditionParser, std::less<>> conditions_;
};

void addStandardCommands(CommandSet& commands);
void addStandardConditions(CommandSet& commands);
// press, release, touch, drag, finger-down, finger-move, finger-up, screen, safe-area and show.
void addPointerCommands(CommandSet& commands);
// background, foreground, low-memory, tilt; expect background, expect audio paused.
void addDeviceCommands(CommandSet& commands);
// seed, frame, key-down, key-up, steer; expect positions.
void addReplayCommands(CommandSet& commands);

}  // namespace rt::scenario
