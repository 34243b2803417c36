// `goldenhour --record FILE`: the game at the window, written down as it is played.
#pragma once

#include <ostream>

#include "app/options.h"

namespace rt {
class Driver;
}

namespace app {

// Plays as playGame does, one fixed step of 1/60 s a frame whatever the clock says, and writes the play
// to the new file `options.record` as a scenario script that replays it (rt::scenario::Recorder). The
// player closes full-screen ads; downloads stay offline, as in every run but a player's own. A file that
// cannot be made or written is named on `err`.
int recordGame(rt::Driver& driver, const Options& options, std::ostream& err);

}  // namespace app
