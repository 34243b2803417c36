// `goldenhour --autoplay`: the campaign played the way a new player plays it, from whatever is stored.
// It accepts the consent, goes through the menus to the highest unlocked level, taps through the first
// level's tutorial step by step, lets the level's autopilot drive, presses the loading screens' buttons
// and the result screen's next (or restart, up to three tries a level), and prints one line per level
// result: "Level 7: LevelComplete, 138 s left, 150 xp".
#pragma once

#include <optional>
#include <ostream>

namespace rt {
class Driver;
}

namespace app {

struct Options;

inline constexpr int kTriesPerLevel = 3;

// Exit code: 0 when the campaign is complete (or `levels` results were printed), 1 when a level failed
// three times or the campaign got stuck; `realTime` paces frames by the clock (a window a person
// watches) instead of the fixed step.
int playAutoplay(rt::Driver& driver, std::optional<int> levels, bool realTime, std::ostream& out,
                 std::ostream& err);

}  // namespace app
