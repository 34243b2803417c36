// Fuzz target: a scenario played headless from start to end in a fresh world with the game's scenes,
// as `goldenhour --headless --script` plays it. Whatever a script taps, calls or stores, the game must
// neither crash nor let an exception loose. The time a script plays is shortened to a few seconds in
// all, so that each input stays quick.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/catalogue.h"
#include "crosspromo/self_cross_promotion_handler.h"
#include "fuzz_check.h"
#include "platform/driver.h"
#include "platform/scenario/script.h"
#include "platform/scenario/session.h"
#include "platform/scenario/words.h"
#include "platform/world.h"

namespace {

constexpr double kMostSeconds = 3;    // of play, over the whole script
constexpr int kMostFramedLines = 40;  // lines that play one frame each: start, tap, back
constexpr int kMostLines = 120;

// The script with its play shortened to kMostSeconds in all: each `run`, `run-until` and `hold` gets
// what is left of that time, so that a long play-through still runs every one of its lines, quickly.
// Null when it has more lines, or lines that play a frame each, than a quick input may have.
std::optional<std::string> shortened(std::string_view text) {
    double left = kMostSeconds;
    int framed = 0, lines = 0;
    std::string out;
    for (size_t start = 0; start <= text.size(); ++lines) {
        size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        std::vector<rt::scenario::Word> words;
        try {
            words = rt::scenario::splitWords(line);
        } catch (const rt::scenario::ScriptError&) {
            words.clear();  // the parser will refuse the line as it stands
        }
        const std::string command = words.empty() || words[0].quoted ? "" : words[0].text;
        size_t seconds = command == "run"         ? 1
                         : command == "run-until" ? words.size() - 1
                         : command == "hold"      ? 2
                                                  : 0;
        if (command == "start" || command == "tap" || command == "back") ++framed;
        if (seconds > 0 && seconds < words.size()) {
            try {
                double asked = rt::scenario::parseSeconds(words[seconds]);
                double given = std::min(asked, left);
                left -= given;
                words[seconds] = {std::to_string(given), false};
                line = {};
                for (const rt::scenario::Word& w : words) out += w.source() + " ";
            } catch (const rt::scenario::ScriptError&) {
                // Not a number of seconds: the parser names it.
            }
        }
        out += line;
        out += '\n';
    }
    if (framed > kMostFramedLines || lines > kMostLines) return std::nullopt;
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<std::string> text = shortened({reinterpret_cast<const char*>(data), size});
    if (!text) return -1;  // not added to the corpus

    // A fresh game for each input, as goldenhour starts one; the popup's once-a-run check is a static.
    game::SelfCrossPromotionHandler::_updatesChecked = false;
    rt::World world;
    content::addScenes(world.scenes());
    content::registerClasses(world.classes());
    content::declareNames(world.names());
    rt::scenario::CommandSet commands = rt::scenario::CommandSet::standard();
    content::addScenarioCommands(commands);
    rt::scenario::ParseResult parsed = rt::scenario::parseScript("fuzz.scenario", *text, commands, world);
    if (!parsed.errors.empty()) return 0;

    rt::Driver driver(world);
    // No output stream: failure lines go nowhere, as the run is what is tried, not its checks.
    rt::scenario::Session session(world, driver);
    rt::scenario::runScript(parsed.script, session);
    FUZZ_CHECK(session.passed() + session.failed() <= static_cast<int>(parsed.script.lines.size()));
    return 0;
}
