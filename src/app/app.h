// `goldenhour` as a function, so that tests can run it in-process: the command line, the data folder,
// the world with the game's content, then the game or a scenario script, in a window or headless.
#pragma once

#include <ostream>

namespace app {

// Ends with one of the exit codes of app/options.h. The game's log goes to stderr.
int runApp(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

// Said once on stderr by a run without a window that serves no promotion folder: such a run reaches
// only this machine, so each of the cross-promotion's downloads fails and logs an error.
inline constexpr const char* kPromotionOffline =
    "goldenhour: the cross-promotion is offline in this run (it reaches 127.0.0.1 only): its download "
    "errors below are expected and harmless";

}  // namespace app
