// The twenty levels' objects in the level scene: a spawn point each (children of "Spawn Points") and a
// group of mission objects each (children of "Parking Points"), every group built inactive with its six
// things in the order level/mission_things.h names them — the accident scene, the accident marker, the
// casualty on its stretcher, the side camera, the way to the hospital with its bay, the guidance gates
// — and the level's route on it for the autopilot.
#pragma once

#include <vector>

#include "content/level_table.h"

namespace rt {
class RoadNetwork;
class SceneObject;
}  // namespace rt

namespace content {

class WorldKit;

// The map's own layer: the route, the player's mark and the beacons, drawn only by the map camera,
// high above everything else.
namespace map {
inline constexpr int kLayer = 5;
inline constexpr unsigned kEverythingElse = ~(1u << kLayer);
inline constexpr float kHeight = 48;  // above the road
inline constexpr float kRouteWidth = 7;
}  // namespace map

struct LevelObjects {
    rt::SceneObject* spawnPoint = nullptr;    // parent of the spawn points
    rt::SceneObject* parkingPoint = nullptr;  // parent of the mission groups
    std::vector<rt::SceneObject*> guidance;  // per level: the gates the arrows count (MissionThing::Guidance)
};

// Makes the two parents at once and queues one slice of work per few levels; `objects` is complete
// once those slices have run.
void buildLevels(WorldKit& kit, const LevelTable& table, const rt::RoadNetwork& network,
                 LevelObjects& objects);

// Where nothing else may stand: each level's spawn, casualty and bay.
std::vector<rt::Vec3> levelPlaces(const LevelTable& table, const rt::RoadNetwork& network);

}  // namespace content
