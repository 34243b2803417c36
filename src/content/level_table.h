// The twenty levels as data (assets/levels/levels.json), so a designer can change a level without
// touching code: each level's objective and the level selection's text about it, its traffic, and its route
// through the city by junction names (the spawn on the first road, the casualty on a later one, the route's
// last road the approach to a hospital bay). Read and checked when the level scene is built; a bad entry is
// an error in the log naming the file, the level and the field, and that level falls back to a short safe
// route.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/city_layout.h"
#include "level/hud_camera_script.h"

namespace rt {
class Log;
}

namespace content {

struct LevelEntry {
    std::string objective;              // typed in the level as it starts
    std::string selection;              // the mission text the level selection shows for it
    float traffic = 0.2f;               // cars per 100 m of lane
    std::vector<city::Junction> route;  // every junction the route passes, in order
    float spawnMetres = 15;             // along the first road, from its first junction
    int accidentRoad = 0;               // the road of the route the casualty lies on (0: the first)
    float accidentMetres = 50;          // along that road, from its first junction
    int hospital = 0;                   // index into city::hospitals(): the route's last road leads there
};

struct LevelTable {
    // As many as the levels' time-limit table knows: every scene counts the levels here.
    static constexpr int kLevels = game::HudCameraScript::kLevels;
    std::vector<LevelEntry> levels;  // always kLevels long

    int count() const { return static_cast<int>(levels.size()); }
    bool has(int level) const { return level >= 1 && level <= count(); }
};

// Reads a level document. Every problem is one entry of `errors` ("level 3: route: …"); the levels
// that had one are replaced by the safe route. False when the document itself is unusable.
bool parseLevelTable(std::string_view text, LevelTable& out, std::vector<std::string>& errors);
// From assetDir/levels/levels.json; errors go to the log, naming the file.
LevelTable loadLevelTable(const std::string& assetDir, rt::Log& log);
// What a level without usable data plays: a short drive to the nearer hospital.
LevelEntry safeLevel();

}  // namespace content
