/*
 * Turns the text of a script into steps, then plays them. parseScript splits the text at newlines,
 * lets the parser registered for a line's first word check the rest, and gathers the ScriptErrors
 * so that one bad line does not hide the next. runScript puts each step between beginLine and
 * endLine of the Session, which keeps the counts that summary and exitCode read.
 */
#include "platform/scenario/script.h"

#include <filesystem>

#include "platform/driver.h"
#include "platform/scenario/session.h"
#include "platform/world.h"

namespace rt::scenario {

ParseResult parseScript(std::string file, std::string_view text, const CommandSet& commands, World& world) {
    ParseResult result;
    result.script.file = file;
    ParseContext context{world.classes(), world.scenes(), commands,
                         std::filesystem::absolute(std::filesystem::path(file)).parent_path().string()};
    int number = 0;
    bool expects = false;
    // The bound includes text.size() so that text after the last newline is a line too: for "a",
    // newline, "b" the size is 3 and start goes 0, 2, 4.
    for (size_t start = 0; start <= text.size(); ++number) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        try {
            std::vector<Word> words = splitWords(line);
            if (words.empty()) continue;
            if (words[0].quoted) throw ScriptError("a line starts with a command, not a quoted text");
            const StepParser* parse = commands.command(words[0].text);
            if (!parse) throw ScriptError("unknown command " + quote(words[0].text));
            // The words die with this pass of the loop and the step runs later, so a parser must
            // copy what its step needs.
            Step step = (*parse)(Args(std::span<const Word>(words).subspan(1)), context);
            expects = expects || commands.expects(words[0].text);
            result.script.lines.push_back({number + 1, std::string(line), std::move(step)});
        } catch (const ScriptError& e) {
            result.errors.push_back(printable(file + ":" + std::to_string(number + 1) + ": " + e.what()));
        }
    }
    // A script that checks nothing would pass whatever the game did.
    if (result.errors.empty() && !expects)
        result.errors.push_back(
            printable(file + " expects nothing: it has no expect, run-until or screenshot line"));
    return result;
}

void runScript(const Script& script, Session& session) {
    for (const ScriptLine& line : script.lines) {
        session.beginLine(script.file, line.number);
        // Asked after beginLine so that the failure carries this line's number; endLine must still
        // count it before the return.
        if (session.driver().windowClosed()) {
            session.fail("the script to play to its end", "the window closed");
            session.endLine();
            return;
        }
        line.step(session);
        session.endLine();
    }
}

std::string summary(const Session& session) {
    return std::to_string(session.passed()) + " passed, " + std::to_string(session.failed()) + " failed";
}

int exitCode(const Session& session) {
    return session.failed() == 0 ? 0 : 1;
}

}  // namespace rt::scenario
