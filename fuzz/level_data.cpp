// Fuzz target: the levels' data (assets/levels/levels.json). Any text leaves twenty playable levels: each
// route runs along the city's roads without turning back and ends on a hospital's approach, the spawn and
// the casualty lie on it, and the line the autopilot and the guidance follow reaches the bay.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/city_layout.h"
#include "content/level_route.h"
#include "content/level_table.h"
#include "fuzz_check.h"
#include "platform/drive/road_network.h"
#include "platform/world.h"

namespace {

namespace city = content::city;

// Building the road graph takes longer than reading a document; it never changes, so it is built once.
const rt::RoadNetwork& network() {
    static rt::World world;
    static rt::RoadNetwork* roads = [] {
        auto* n = &world.createObject("Roads").addComponent<rt::RoadNetwork>();
        city::buildRoadNetwork(*n);
        return n;
    }();
    return *roads;
}

bool finite(rt::Vec3 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

void checkLevel(const content::LevelEntry& level) {
    FUZZ_CHECK(level.route.size() >= 2);
    for (size_t i = 1; i < level.route.size(); ++i) {
        FUZZ_CHECK(city::hasRoad(level.route[i - 1], level.route[i]));
        if (i >= 2) FUZZ_CHECK(!(level.route[i - 2] == level.route[i]));
    }
    FUZZ_CHECK(level.hospital >= 0 && level.hospital < static_cast<int>(city::hospitals().size()));
    const city::Hospital& hospital = city::hospitals()[static_cast<size_t>(level.hospital)];
    FUZZ_CHECK(city::hospitalReachedBy(level.route[level.route.size() - 2], level.route.back()) == &hospital);
    FUZZ_CHECK(level.accidentRoad >= 0 && level.accidentRoad + 1 < static_cast<int>(level.route.size()));
    FUZZ_CHECK(level.spawnMetres > 0 && level.spawnMetres < city::kBlock);
    FUZZ_CHECK(level.accidentMetres > 0 && level.accidentMetres < city::kBlock);
    FUZZ_CHECK(level.traffic >= 0 && std::isfinite(level.traffic));

    game::RoutePath path = content::makeRoutePath(network(), level);
    FUZZ_CHECK(path.points.size() >= 2 && path.points.size() == path.distances.size());
    for (size_t i = 0; i < path.points.size(); ++i) {
        FUZZ_CHECK(finite(path.points[i]));
        if (i > 0) FUZZ_CHECK(path.distances[i] >= path.distances[i - 1]);
    }
    FUZZ_CHECK(path.accident > 0 && path.accident < path.length());
    rt::Vec3 end = path.points.back() - hospital.bay;
    FUZZ_CHECK(std::hypot(end.x, end.z) < city::kBayLength);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    content::LevelTable table;
    std::vector<std::string> errors;
    const bool usable = content::parseLevelTable(text, table, errors);
    FUZZ_CHECK(usable || !errors.empty());
    FUZZ_CHECK(table.levels.size() == size_t(content::LevelTable::kLevels));
    for (const content::LevelEntry& level : table.levels) checkLevel(level);
    return 0;
}
