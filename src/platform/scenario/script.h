// A scenario script read as a whole (every line checked before anything runs) and played line by line.
//
//     rt::scenario::ParseResult parsed = rt::scenario::parseScript("demo.scenario", text, commands, world);
//     if (!parsed.errors.empty()) return 2;
//     rt::scenario::Session session(world, driver, nullptr, &std::cout);
//     rt::scenario::runScript(parsed.script, session);
//     std::cout << rt::scenario::summary(session) << "\n";
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scenario/commands.h"

namespace rt {
class World;
}

namespace rt::scenario {

struct ScriptLine {
    int number = 0;
    std::string source;
    Step step;
};

struct Script {
    std::string file;
    std::vector<ScriptLine> lines;
};

struct ParseResult {
    Script script;
    std::vector<std::string> errors;  // "FILE:LINE: message", one for each bad line
};

// A script without a line that checks something (expect, run-until, screenshot) is refused as a whole:
// "FILE expects nothing".
ParseResult parseScript(std::string file, std::string_view text, const CommandSet& commands, World& world);

// Plays every line in order. A line after the window was closed does not run; that ends the run as failed.
void runScript(const Script& script, Session& session);

// "N passed, N failed".
std::string summary(const Session& session);
// 0 when every check held, 1 when one failed.
int exitCode(const Session& session);

}  // namespace rt::scenario
