/*
 * Turns grid positions into world coordinates and settles which streets exist and what each block
 * holds. The road graph, the block layout and the hospital bays are all derived from
 * junctionPosition, so they stay aligned. Nodes are added in the order nodeIndex computes, and
 * hasRoad decides which pairs are joined.
 */
#include "content/city_layout.h"

#include "platform/drive/road_network.h"

namespace content::city {

namespace {

constexpr float kInset = kRoadHalfWidth + kPavementWidth;  // from a road's centre to the buildings' ground

// The street a hospital's door faces, and the lay-by beside its kerb-side lane.
Hospital hospital(std::string name, Junction block, Junction from, Junction to) {
    // For the South hospital the street runs from x 400 to 500 at z 100, so the direction is +x
    // and right is -z. The offset is 5 + 2 = 7, which puts the bay at x 450, z 93, on the
    // hospital's side. Swapping the two junctions would move it across the street.
    Hospital h{std::move(name), block, from, to, {}, {}};
    rt::Vec3 a = junctionPosition(from), b = junctionPosition(to);
    rt::Vec3 d = (b - a).normalized();
    rt::Vec3 right{d.z, 0, -d.x};
    float off = kRoadHalfWidth + kBayWidth / 2;  // just past the gutter, where the pavement is cut back
    h.bay = (a + b) * 0.5f + right * off;
    h.bayDirection = d;
    return h;
}

}  // namespace

bool onGrid(Junction j) {
    return j.column >= 0 && j.column < kColumns && j.row >= 0 && j.row < kRows;
}

// Upper case only: "G6" gives {6, 5}, while "H1" gives column 7 and is refused by the grid check.
std::optional<Junction> parseJunction(std::string_view name) {
    if (name.size() != 2) return std::nullopt;
    Junction j{name[0] - 'A', name[1] - '1'};
    if (!onGrid(j)) return std::nullopt;
    return j;
}

std::string junctionName(Junction j) {
    return {static_cast<char>('A' + j.column), static_cast<char>('1' + j.row)};
}

rt::Vec3 junctionPosition(Junction j) {
    return {static_cast<float>(j.column) * kBlock, kRoadY, static_cast<float>(j.row) * kBlock};
}

int nodeIndex(Junction j) {
    return j.row * kColumns + j.column;
}

bool isBridgeColumn(int column) {
    return column == 1 || column == 3 || column == 5;
}

bool hasRoad(Junction a, Junction b) {
    if (!onGrid(a) || !onGrid(b)) return false;
    int dc = b.column - a.column, dr = b.row - a.row;
    if (dr == 0) return dc == 1 || dc == -1;
    if (dc != 0 || (dr != 1 && dr != -1)) return false;
    // An avenue segment is named by its southern end, so the answer is the same in either
    // direction.
    int south = std::min(a.row, b.row);
    return south != kRiverSouthRow || isBridgeColumn(a.column);
}

BlockUse blockUse(int column, int row) {
    if (row == kRiverSouthRow) return BlockUse::River;
    for (const Hospital& h : hospitals())
        if (h.block == Junction{column, row}) return BlockUse::Hospital;
    const Junction parks[] = {{1, 1}, {4, 3}, {0, 4}};
    for (Junction p : parks)
        if (p == Junction{column, row}) return BlockUse::Park;
    return BlockUse::Buildings;
}

void blockArea(int column, int row, rt::Vec3& lo, rt::Vec3& hi) {
    rt::Vec3 sw = junctionPosition({column, row});
    lo = sw + rt::Vec3{kInset, 0, kInset};
    hi = sw + rt::Vec3{kBlock - kInset, 0, kBlock - kInset};
}

// Built once and kept, so pointers into it stay valid. Levels pick a hospital by its index here,
// so the order matters.
const std::vector<Hospital>& hospitals() {
    static const std::vector<Hospital> list{
        hospital("North", {2, 4}, {3, 4}, {2, 4}),  // St Mary's: its door on the row-5 street, westbound
        hospital("South", {4, 0}, {4, 1}, {5, 1}),  // the General: on the row-2 street, eastbound
    };
    return list;
}

const Hospital* hospitalReachedBy(Junction from, Junction to) {
    for (const Hospital& h : hospitals())
        if (h.from == from && h.to == to) return &h;
    return nullptr;
}

void buildRoadNetwork(rt::RoadNetwork& network) {
    network.laneWidth = kLaneWidth;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) network.addNode(junctionPosition({column, row}));
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            Junction here{column, row};
            // Looking only east and north adds each road once.
            for (Junction next : {Junction{column + 1, row}, Junction{column, row + 1}})
                if (hasRoad(here, next)) network.addRoad(nodeIndex(here), nodeIndex(next), 1, kSpeedLimit);
        }
    network.build();
}

}  // namespace content::city
