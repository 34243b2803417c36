// The city's traffic: cars on the lanes of a road network that keep their distance (intelligent-driver
// following), stop at red lights and at the stop line when the junction is busy, turn at random at
// junctions, yield to the player's vehicle when it is in their way or about to cross a junction, and are
// moved elsewhere, out of the player's sight, when they have been stuck for long. Only cars near the
// player are solid; the rest are moved along their lanes without physics, so a whole city costs little.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/drive/traffic_car.h"
#include "platform/math.h"
#include "platform/mesh.h"
#include "platform/ref.h"

namespace rt {

class RoadNetwork;
class SceneObject;
struct Connector;
struct Lane;
struct RoadNode;

class TrafficSystem final : public Component {
    RT_CLASS(TrafficSystem)
public:
    static void describe(Describer<TrafficSystem>& d);

    Ref<RoadNetwork> network;
    Ref<SceneObject> player;  // none: the first active vehicle's object
    float density = 1;        // cars per 100 m of lane
    int maxCars = 100;
    float solidRadius = 70;        // cars nearer the player than this are solid
    float detailRadius = 120;      // cars further from the player than this move at half the step rate
    float recoverAfter = 25;       // seconds stuck before a car is moved elsewhere
    float recoverDistance = 60;    // a stuck car is moved only when at least this far from the player
    float acceleration = 2;        // m/s²
    float comfortableBraking = 3;  // m/s²
    float headway = 1.2f;          // seconds to the car ahead
    float minimumGap = 2.5f;       // metres to the car ahead when standing
    std::string carTag = "Untagged";
    Vec3 carSize{1.9f, 1.5f, 4.3f};
    std::vector<Color> colors{Color::rgb(200, 40, 40), Color::rgb(40, 80, 190),  Color::rgb(230, 230, 230),
                              Color::rgb(30, 30, 35),  Color::rgb(230, 180, 40), Color::rgb(60, 150, 80)};

    // Sets the density and adds or removes cars to match it (the furthest from the player go first).
    void SetDensity(float carsPer100m);
    // A car on `lane`, `distance` metres from its start; none if the lane does not exist.
    TrafficCar* spawn(int lane, float distance);
    int carCount() const;
    const std::vector<Ref<TrafficCar>>& cars() const { return cars_; }

    void start() override;
    void fixedUpdate() override;

private:
    struct Obstacle {
        float gap = 1e9f;
        float speed = 0;
        Waiting why = Waiting::Nothing;
        const TrafficCar* car = nullptr;
    };
    int wantedCars() const;
    void populate();
    bool freeSpot(int lane, float distance, float clearance) const;
    void findPlayer();
    void sortCars();
    void insertByDistance(std::vector<int>& list, int index) const;
    int chooseConnector(int lane);
    Obstacle ahead(const TrafficCar& car, int index) const;
    bool mayEnter(const TrafficCar& car, const Connector& c, Waiting& why) const;
    // An emergency vehicle has right of way: nobody enters a junction it is in or about to reach.
    // Seconds since the car drew up to its lane's stop line (0 while it has not).
    float waitedAtLine(const TrafficCar& car) const;
    bool playerHasJunction(const TrafficCar& car, const RoadNode& node, const Lane& from) const;
    void place(TrafficCar& car);
    void drive(TrafficCar& car, int index, float dt);
    void recover(TrafficCar& car);
    void setSolid(TrafficCar& car, bool solid);
    Vec3 positionOf(const TrafficCar& car) const;

    // Every car wears the same meshes, so the renderer draws each part of all of them in one call.
    struct CarMeshes {
        Vec3 size;
        MeshPtr body, cabin, wheel;
    };
    const CarMeshes& carMeshes();

    CarMeshes carMeshes_;
    std::vector<Ref<TrafficCar>> cars_;
    std::vector<TrafficCar*> step_;              // the cars during a step, which the lists index
    std::vector<std::vector<int>> onLane_;       // car indices by lane, nearest the start first
    std::vector<std::vector<int>> onConnector_;  // likewise by junction crossing
    std::vector<std::vector<int>> inJunction_;   // by node
    Vec3 playerPosition_, playerVelocity_;
    bool hasPlayer_ = false;
    float playerSearch_ = 0;
    int made_ = 0;
    uint64_t steps_ = 0;
    bool listsDirty_ = true;
};

}  // namespace rt
