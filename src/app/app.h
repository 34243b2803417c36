// `goldenhour` as a function, so that tests can run it in-process: the command line, the data folder,
// the world with the game's content, then the game or a scenario script, in a window or headless.
#pragma once

#include <ostream>

namespace app {

// Exit codes: 0 done (every expectation held), 1 a failure (an expectation, the data folder, the window),
// 2 an unusable command line or script. The game's log goes to stderr.
int runApp(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace app
