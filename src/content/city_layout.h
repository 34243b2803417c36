// The level scene's city as plain geometry: a grid of junctions a block apart (columns A to G from west
// to east, rows 1 to 6 from south to north), a street along every row, an avenue along every column, a
// river between rows 3 and 4 that only three avenues cross on bridges, and what stands on each block.
// The scene builder, the levels' routes and the tests all read it, so a road is where a route expects it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace rt {
class RoadNetwork;
}

namespace content::city {

inline constexpr int kColumns = 7;
inline constexpr int kRows = 6;
inline constexpr float kBlock = 100;  // metres between junctions
// The road's top. An ambulance standing on it has its origin at the pick-up height, -34.32.
inline constexpr float kRoadY = -34.65f;
inline constexpr float kLaneWidth = 4;
inline constexpr float kRoadHalfWidth = 5;  // a lane each way and a gutter
inline constexpr float kPavementWidth = 4;
inline constexpr float kKerbHeight = 0.15f;
inline constexpr float kSpeedLimit = 45;  // km/h, for the traffic
// The river runs east to west between the row-3 street and the row-4 street.
inline constexpr int kRiverSouthRow = 2;  // row index of the street on its south bank ("row 3")
inline constexpr float kRiverSouthZ = 225, kRiverNorthZ = 275;
inline constexpr float kRiverBedY = kRoadY - 4.5f;
inline constexpr float kWaterY = kRoadY - 1.6f;

struct Junction {
    int column = 0, row = 0;  // A1 is {0, 0}
    friend bool operator==(Junction, Junction) = default;
};

bool onGrid(Junction j);
// "C4" ↔ {2, 3}.
std::optional<Junction> parseJunction(std::string_view name);
std::string junctionName(Junction j);
rt::Vec3 junctionPosition(Junction j);
// The road network's node of a junction.
int nodeIndex(Junction j);
// Whether a road joins two neighbouring junctions (across the river only on the bridges).
bool hasRoad(Junction a, Junction b);
bool isBridgeColumn(int column);

// What a block holds; a block is named by the junction at its south-west corner.
enum class BlockUse { Buildings, Park, Hospital, River };
BlockUse blockUse(int column, int row);
// The block's ground inside the pavements: its south-west and north-east corners.
void blockArea(int column, int row, rt::Vec3& lo, rt::Vec3& hi);

// A hospital, with the bay in front of its door: a lay-by off the kerb-side lane of the street from
// `from` to `to`, which a route must end on.
struct Hospital {
    std::string name;
    Junction block;  // its block
    Junction from, to;
    rt::Vec3 bay;           // the bay's centre on the road
    rt::Vec3 bayDirection;  // the way a vehicle faces in the bay
};
const std::vector<Hospital>& hospitals();
// The hospital whose approach runs from `from` to `to`, or none.
const Hospital* hospitalReachedBy(Junction from, Junction to);
inline constexpr float kBayLength = 12, kBayWidth = 4;

// Fills the traffic's road graph: one node per junction (by nodeIndex), one road per pair of joined
// neighbours.
void buildRoadNetwork(rt::RoadNetwork& network);

}  // namespace content::city
