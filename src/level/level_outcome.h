// How a level ended: recorded once, at the moment it ends, and from then on what the level reads. The
// HUD writes it into "Earning", "Time" and "GameOver", which is how it reaches the result screen.
#pragma once

#include <string_view>

namespace game {

struct LevelOutcome {
    std::string_view outcome;  // outcome::kLevelComplete, kTimeUp or kCrash
    int secondsLeft = 0;       // whole seconds, as "Time" holds them
    int earning = 0;           // what the level paid, as "Earning" holds it
};

}  // namespace game
