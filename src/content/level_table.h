// The twenty levels as data (assets/levels/levels.json), so a designer can change a level without
// touching code: each level's objective, its traffic, and its route through the city by junction names
// (the spawn on the first road, the casualty on a later one, the route's last road the approach to a
// hospital bay). Read and checked when the level scene is built; a bad entry is an error in the log
// naming the file, the level and the field, and that level falls back to a short safe route.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/city_layout.h"

namespace rt {
class Log;
}

namespace content {

inline constexpr int kLevels = 20;

struct LevelEntry {
    std::string objective;
    float traffic = 0.2f;               // cars per 100 m of lane
    std::vector<city::Junction> route;  // every junction the route passes, in order
    float spawnMetres = 15;             // along the first road, from its first junction
    int accidentRoad = 0;               // the road of the route the casualty lies on (0: the first)
    float accidentMetres = 50;          // along that road, from its first junction
    int hospital = 0;                   // index into city::hospitals(): the route's last road leads there
};

struct LevelTable {
    std::vector<LevelEntry> levels;  // always kLevels long
};

// Reads a level document. Every problem is one entry of `errors` ("level 3: route: …"); the levels
// that had one are replaced by the safe route. False when the document itself is unusable.
bool parseLevelTable(std::string_view text, LevelTable& out, std::vector<std::string>& errors);
// From assetDir/levels/levels.json; errors go to the log, naming the file.
LevelTable loadLevelTable(const std::string& assetDir, rt::Log& log);
// What a level without usable data plays: a short drive to the nearer hospital.
LevelEntry safeLevel();

}  // namespace content
