// The two ways a run plays: the game until it ends, or a scenario script line by line.
#pragma once

#include <ostream>

#include "app/options.h"

namespace rt {
class Driver;
class Presenter;
namespace scenario {
struct Script;
}
}  // namespace rt

namespace app {

// From the start scene until the game quits, the window closes or `options.frames` have run. With
// `realTime`, each frame advances by the time that really passed (a window without a script); otherwise
// by exactly 1/60 s.
int playGame(rt::Driver& driver, const Options& options, bool realTime, std::ostream& err);

// Failure lines as they happen and the summary at the end go to `out`.
int playScript(const rt::scenario::Script& script, rt::Driver& driver, rt::Presenter* window,
               const Options& options, std::ostream& out);

}  // namespace app
