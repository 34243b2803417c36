// Road works stand on the pavement: no barrier of any site reaches onto a carriageway (a street, an
// avenue, a junction or a hospital's bay), where it would narrow a lane that the traffic and the
// levels' routes take.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/city_layout.h"
#include "level_scene.h"
#include "platform/scene_object.h"

namespace level_test {
namespace {

namespace city = content::city;

// A rectangle on the ground, x and z.
struct Area {
    std::string name;
    float x0, z0, x1, z1;
    bool overlaps(const Area& o) const {
        constexpr float kTouch = 0.01f;  // standing against the kerb is not standing on the road
        return x0 < o.x1 - kTouch && o.x0 < x1 - kTouch && z0 < o.z1 - kTouch && o.z0 < z1 - kTouch;
    }
};

Area around(std::string name, rt::Vec3 a, rt::Vec3 b, float half) {
    return {std::move(name), std::min(a.x, b.x) - half, std::min(a.z, b.z) - half, std::max(a.x, b.x) + half,
            std::max(a.z, b.z) + half};
}

std::vector<Area> carriageways() {
    std::vector<Area> out;
    for (int row = 0; row < city::kRows; ++row)
        for (int column = 0; column < city::kColumns; ++column) {
            city::Junction from{column, row};
            for (city::Junction to : {city::Junction{column + 1, row}, city::Junction{column, row + 1}})
                if (city::onGrid(to) && city::hasRoad(from, to))
                    out.push_back(around(city::junctionName(from) + "-" + city::junctionName(to),
                                         city::junctionPosition(from), city::junctionPosition(to),
                                         city::kRoadHalfWidth));
        }
    for (const city::Hospital& h : city::hospitals()) {
        rt::Vec3 along = h.bayDirection * (city::kBayLength / 2);
        out.push_back(around(h.name + "'s bay", h.bay - along, h.bay + along, city::kBayWidth / 2));
    }
    return out;
}

// The ground a barrier covers: its box is a unit box scaled by its object.
Area footprint(const rt::SceneObject& barrier) {
    const rt::Transform& t = barrier.transform();
    Area a{barrier.path(), 1e9f, 1e9f, -1e9f, -1e9f};
    for (float x : {-0.5f, 0.5f})
        for (float z : {-0.5f, 0.5f}) {
            rt::Vec3 corner = t.transformPoint({x, 0, z});
            a.x0 = std::min(a.x0, corner.x), a.x1 = std::max(a.x1, corner.x);
            a.z0 = std::min(a.z0, corner.z), a.z1 = std::max(a.z1, corner.z);
        }
    return a;
}

TEST(RoadWorks, NoBarrierOfAnySiteStandsOnAnyCarriageway) {
    LevelScene game;
    game.startLevel(20);
    const std::vector<Area> roads = carriageways();
    int barriers = 0;
    for (const auto& o : game.world.objects()) {
        const rt::SceneObject* site = o->parent();
        if (o->name() != "Barrier" || !site || site->name() != "Road Works") continue;
        ++barriers;
        Area covers = footprint(*o);
        for (const Area& road : roads)
            EXPECT_FALSE(covers.overlaps(road))
                << covers.name << " at x " << covers.x0 << " to " << covers.x1 << ", z " << covers.z0
                << " to " << covers.z1 << " stands on " << road.name;
    }
    EXPECT_GE(barriers, 3) << "the city has its road works";
}

}  // namespace
}  // namespace level_test
