// `goldenhour` as a function, so that tests can run it in-process: the command line, the data folder,
// the world with the game's content, then the game or a scenario script, in a window or headless.
#pragma once

#include <ostream>

namespace app {

// Ends with one of the exit codes of app/options.h. The game's log goes to stderr.
int runApp(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace app
