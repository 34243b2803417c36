/*
 * Fills the road network with cars and moves them at fixed steps. Lists per lane, connector and
 * junction hold indices into cars_, and each step copies the cars into step_ in the same order, so
 * an index means the same car in both. In a step, ahead() finds the nearest thing in the way,
 * asking mayEnter() about the junction; drive() turns that into speed and distance and hands the
 * car from list to list; place() writes the transform. Recovering stuck cars and switching their
 * colliders follow once the driving is done.
 */
#include "platform/drive/traffic_system.h"

#include <algorithm>
#include <cmath>

#include "platform/drive/road_network.h"
#include "platform/drive/traffic_car.h"
#include "platform/drive/traffic_light.h"
#include "platform/drive/vehicle_controller.h"
#include "platform/mesh.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_object.h"
#include "platform/world.h"

namespace rt {

namespace {

constexpr float kLookAhead = 60;  // metres a car looks ahead
constexpr float kPlayerHalfLength = 2.6f;
constexpr float kPlayerHalfWidth = 1.1f;
constexpr float kYieldDistance = 25;       // oncoming cars this near the junction keep a left turn waiting
// With the values here a left turn asks for 25 m at first, 13 m after 4 seconds, and from about 6
// seconds on the floor of 8 m.
constexpr float kImpatience = 3;           // metres of that gap a left turn gives up for each second it waits
constexpr float kBoldestGap = 8;           // the least gap a left turn ever takes
constexpr float kLeftTurnPatience = 4;     // seconds a left turn waits before oncoming cars let it go
constexpr float kStopLineGap = 0.5f;       // between the bumper and the stop line
constexpr float kArrived = 4;              // metres before the stop line at which a car counts as waiting
constexpr float kTurnPace = 0.5f;          // share of the speed limit through a turn
constexpr float kSpawnClearance = 12;      // metres between cars placed on a lane
constexpr float kPlayerClearance = 25;     // no car is placed nearer the player than this
constexpr float kPlayerSearchEvery = 1;    // seconds between looks for the player's vehicle
constexpr float kPlayerRightOfWay = 2.5f;  // seconds before the player's vehicle reaches a junction

// A dot product above 0.7 means within about 45 degrees, so the lanes of a road that run the other
// way do not count as the same approach.
bool sameApproach(const Lane& a, const Lane& b) {
    return a.road == b.road && dot(a.direction, b.direction) > 0.7f;
}
bool opposite(const Lane& a, const Lane& b) {
    return dot(a.direction, b.direction) < -0.7f;
}

void paint(SceneObject& o, MeshPtr mesh, Color c) {
    o.addComponent<MeshFilter>().mesh = std::move(mesh);
    o.addComponent<MeshRenderer>().material.color = c;
}

}  // namespace

void TrafficSystem::describe(Describer<TrafficSystem>& d) {
    d.base<Component>()
        .field("network", &TrafficSystem::network)
        .field("player", &TrafficSystem::player)
        .field("density", &TrafficSystem::density)
        .field("maxCars", &TrafficSystem::maxCars)
        .field("solidRadius", &TrafficSystem::solidRadius)
        .field("detailRadius", &TrafficSystem::detailRadius)
        .field("recoverAfter", &TrafficSystem::recoverAfter)
        .field("recoverDistance", &TrafficSystem::recoverDistance)
        .field("acceleration", &TrafficSystem::acceleration)
        .field("comfortableBraking", &TrafficSystem::comfortableBraking)
        .field("headway", &TrafficSystem::headway)
        .field("minimumGap", &TrafficSystem::minimumGap)
        .field("carTag", &TrafficSystem::carTag)
        .field("carSize", &TrafficSystem::carSize)
        .field("cars", &TrafficSystem::cars_)
        .property("carCount", &TrafficSystem::carCount)
        .method("SetDensity", &TrafficSystem::SetDensity);
}

int TrafficSystem::carCount() const {
    return static_cast<int>(cars_.size());
}

int TrafficSystem::wantedCars() const {
    const RoadNetwork* net = network.get();
    if (!net) return 0;
    // A NaN, infinite or negative density counts as zero. A density of 2 on 1500 m of lanes asks
    // for 30 cars, before the cap of maxCars.
    float d = std::isfinite(density) ? std::max(density, 0.0f) : 0.0f;
    return std::min(maxCars, static_cast<int>(std::lround(d * net->totalLaneLength() / 100)));
}

void TrafficSystem::start() {
    RoadNetwork* net = network.get();
    if (!net) {
        log().warning("TrafficSystem on \"" + object().path() + "\" has no road network; no traffic");
        return;
    }
    if (!net->built()) net->build();
    // The player is looked up before any car is placed, because freeSpot() keeps new cars clear of
    // the player's position.
    findPlayer();
    sortCars();
    populate();
}

void TrafficSystem::SetDensity(float carsPer100m) {
    density = carsPer100m;
    int want = wantedCars();
    if (carCount() > want) {
        findPlayer();
        // Farthest from the player first, so thinning the traffic takes the cars at the front of
        // the list and leaves those nearby.
        std::stable_sort(cars_.begin(), cars_.end(), [&](const Ref<TrafficCar>& a, const Ref<TrafficCar>& b) {
            return distance(positionOf(*a), playerPosition_) > distance(positionOf(*b), playerPosition_);
        });
        while (carCount() > want) {
            world().destroy(cars_.front()->object());
            cars_.erase(cars_.begin());
        }
        // Erasing cars shifts the indices of those left, so the lists must be built afresh.
        listsDirty_ = true;
        sortCars();
    } else {
        populate();
    }
}

bool TrafficSystem::freeSpot(int lane, float at, float clearance) const {
    for (const auto& c : cars_)
        if (c->lane == lane && std::fabs(c->distance - at) < clearance) return false;
    // The player's clearance is a straight line in space, unlike the distance between cars, which
    // is measured along the one lane.
    return !hasPlayer_ || distance(network->lanePoint(lane, at), playerPosition_) > kPlayerClearance;
}

void TrafficSystem::populate() {
    RoadNetwork* net = network.get();
    if (!net || net->laneCount() == 0) return;
    int want = wantedCars();
    // Twenty tries for each wanted car end the loop when the roads have no room left; there are
    // then fewer cars than the density asks for.
    for (int attempts = want * 20; carCount() < want && attempts > 0; --attempts) {
        int lane = world().random().range(0, net->laneCount());
        float length = net->lanes()[lane].length;
        // Cars are placed at least a car's length from both ends, which on a lane shorter than two
        // lengths would turn the range below inside out.
        if (length < carSize.z * 2) continue;
        float at = world().random().range(carSize.z, length - carSize.z);
        if (freeSpot(lane, at, kSpawnClearance)) spawn(lane, at);
    }
    sortCars();
}

const TrafficSystem::CarMeshes& TrafficSystem::carMeshes() {
    // The meshes are made on first use and kept for later cars until carSize changes.
    if (!carMeshes_.body || carMeshes_.size != carSize) {
        float low = carSize.y * 0.55f;
        carMeshes_.size = carSize;
        carMeshes_.body = meshes::box({carSize.x, low, carSize.z});
        carMeshes_.cabin = meshes::box({carSize.x * 0.85f, carSize.y - 0.3f - low, carSize.z * 0.5f});
        carMeshes_.wheel = meshes::cylinder(0.33f, 0.25f, 10);
    }
    return carMeshes_;
}

TrafficCar* TrafficSystem::spawn(int lane, float at) {
    RoadNetwork* net = network.get();
    if (!net || lane < 0 || lane >= net->laneCount()) return nullptr;
    if (!net->built()) net->build();
    // Cars are roots: placing them each step is then a plain write.
    SceneObject& o = world().createObject("Traffic Car " + std::to_string(++made_));
    o.setTag(carTag);
    Color color = colors.empty() ? Color::white() : colors[made_ % colors.size()];
    const CarMeshes& look = carMeshes();
    // The body starts 0.3 above the ground and the cabin fills the rest of the height. For a car
    // 1.5 high the body reaches from 0.3 to 1.125 and the cabin from there to 1.5.
    float low = carSize.y * 0.55f;
    SceneObject& body = world().createObject("Body", &o);
    body.transform().localPosition = {0, 0.3f + low / 2, 0};
    paint(body, look.body, color);
    SceneObject& cabin = world().createObject("Cabin", &o);
    cabin.transform().localPosition = {0, 0.3f + low + (carSize.y - 0.3f - low) / 2, -carSize.z * 0.08f};
    paint(cabin, look.cabin, Color::rgb(50, 60, 75));
    for (float side : {-1.0f, 1.0f})
        for (float end : {-1.0f, 1.0f}) {
            SceneObject& wheel = world().createObject("Wheel", &o);
            wheel.transform().localPosition = {side * carSize.x / 2, 0.33f, end * carSize.z * 0.32f};
            wheel.transform().localRotation = Quat::axisAngle(Vec3::forward(), 90);
            paint(wheel, look.wheel, Color::rgb(20, 20, 20));
        }
    auto& box = o.addComponent<BoxCollider>();
    box.size = carSize;
    box.center = {0, carSize.y / 2, 0};
    // Collider and body start disabled to agree with the car's solid flag, which starts false:
    // setSolid() does nothing while the flag already matches, so a mismatch here would stay.
    box.setEnabled(false);
    auto& rb = o.addComponent<Rigidbody>();
    rb.isKinematic = true;
    rb.useGravity = false;
    rb.mass = 1200;
    rb.setEnabled(false);
    auto& car = o.addComponent<TrafficCar>();
    car.lane = lane;
    car.distance = std::clamp(at, 0.0f, net->lanes()[lane].length);
    // On a road limited to 40 km/h this share gives drivers who aim for anything from 34 to 44
    // km/h.
    car.pace = world().random().range(0.85f, 1.1f);
    // The way out is picked as soon as the car is on the lane, since drive() slows for a turn well
    // ahead and other cars read the coming turn in mayEnter().
    car.connector = chooseConnector(lane);
    cars_.push_back(Ref<TrafficCar>(car));
    listsDirty_ = true;
    place(car);
    return &car;
}

void TrafficSystem::findPlayer() {
    SceneObject* p = player.get();
    if (!p || !p->activeInHierarchy()) {
        // When the search finds no vehicle the old reference stays, and an inactive player simply
        // counts as absent below.
        if (auto* v = world().findObjectOfType<VehicleController>()) player = Ref<SceneObject>(v->object());
        p = player.get();
    }
    hasPlayer_ = p && p->activeInHierarchy();
    if (!hasPlayer_) return;
    playerPosition_ = p->position();
    auto* rb = p->getComponent<Rigidbody>();
    playerVelocity_ = rb ? rb->velocity() : Vec3{};
}

void TrafficSystem::sortCars() {
    const RoadNetwork* net = network.get();
    if (!net) return;
    // The lists follow the cars as they drive; they are built afresh only when cars come, go or jump.
    if (std::erase_if(cars_, [](const Ref<TrafficCar>& c) { return !c; }) == 0 && !listsDirty_) return;
    // The erase stands first in the condition above so that dead references go even when the lists
    // are already dirty; the loop below dereferences every entry.
    listsDirty_ = false;
    onLane_.resize(net->lanes().size());
    onConnector_.resize(net->connectors().size());
    inJunction_.resize(net->nodes().size());
    for (auto& l : onLane_) l.clear();
    for (auto& l : onConnector_) l.clear();
    for (auto& l : inJunction_) l.clear();
    for (size_t i = 0; i < cars_.size(); ++i) {
        const TrafficCar& c = *cars_[i];
        if (c.onLane()) {
            onLane_[c.lane].push_back(static_cast<int>(i));
        } else {
            onConnector_[c.connector].push_back(static_cast<int>(i));
            inJunction_[net->connectors()[c.connector].node].push_back(static_cast<int>(i));
        }
    }
    // Ascending distance is what the other methods rely on: front() is the car nearest the start
    // of a lane or connector, back() the one nearest its end.
    auto byDistance = [&](int a, int b) { return cars_[a]->distance < cars_[b]->distance; };
    for (auto& l : onLane_) std::sort(l.begin(), l.end(), byDistance);
    for (auto& l : onConnector_) std::sort(l.begin(), l.end(), byDistance);
}

float TrafficSystem::waitedAtLine(const TrafficCar& car) const {
    return car.onLane() && car.arrivedAt >= 0 ? static_cast<float>(world().clock().time() - car.arrivedAt)
                                              : 0;
}

// Tells whether the car must leave the junction to the player, who claims it by being inside or by
// arriving soon.
bool TrafficSystem::playerHasJunction(const TrafficCar& car, const RoadNode& node, const Lane& from) const {
    if (!hasPlayer_) return false;
    Vec3 toNode = node.position - playerPosition_;
    toNode.y = 0;
    float away = toNode.length();
    float closing = away > 0.01f ? dot(playerVelocity_, toNode / away) : 0;
    bool inside = away < node.radius + kPlayerHalfLength;
    // At 10 m/s towards the centre the player claims the junction from 25 m before its edge.
    // Closing at 1 m/s or less claims nothing, so a player parked nearby does not hold up the
    // traffic.
    bool arriving = closing > 1 && away - node.radius < closing * kPlayerRightOfWay;
    if (!inside && !arriving) return false;
    // Behind this very car in its lane, the player waits for it: giving way would hold both for ever.
    Vec3 fromCar = playerPosition_ - positionOf(car);
    // The flat perpendicular to the lane; the test below uses it to tell a player queuing in this
    // lane from one behind the car but off to the side.
    Vec3 right{from.direction.z, 0, -from.direction.x};
    return !(dot(fromCar, from.direction) < 0 &&
             std::fabs(dot(fromCar, right)) < carSize.x + kPlayerHalfWidth);
}

// Keeps a list in ascending order without sorting it again. The car's distance must already be
// measured along the new lane or connector when this is called.
void TrafficSystem::insertByDistance(std::vector<int>& list, int index) const {
    float d = step_[index]->distance;
    auto at = std::find_if(list.begin(), list.end(), [&](int other) { return step_[other]->distance > d; });
    list.insert(at, index);
}

int TrafficSystem::chooseConnector(int lane) {
    const auto& options = network->lanes()[lane].connectors;
    // A lane without a way out gives -1, which ahead() treats as a standing obstacle at the lane's
    // end.
    if (options.empty()) return -1;
    return options[world().random().range(0, static_cast<int>(options.size()))];
}

Vec3 TrafficSystem::positionOf(const TrafficCar& c) const {
    const RoadNetwork& net = *network;
    if (c.onLane()) return net.lanePoint(c.lane, c.distance);
    return net.connectors()[c.connector].pointAt(c.distance);
}

// Checks the light, the player, the room beyond, the cars inside the junction and those
// approaching it, in that order, and sets `why` to the first reason for refusal. On success `why`
// is left as it was.
bool TrafficSystem::mayEnter(const TrafficCar& car, const Connector& c, Waiting& why) const {
    const RoadNetwork& net = *network;
    const RoadNode& node = net.nodes()[c.node];
    const Lane& from = net.lanes()[c.from];
    float remaining = from.length - car.distance;
    if (const TrafficLight* light = node.light.get()) {
        Signal s = light->signalFor(from.direction);
        // On yellow a car goes on only if it could not stop comfortably before the line.
        float stopping = car.speed * car.speed / (2 * comfortableBraking);
        // A left turn that waited at the line through the green turns on the yellow, as drivers do.
        bool clearing =
            s == Signal::Yellow && c.turn == Turn::Left && remaining < kArrived && waitedAtLine(car) > 1;
        if (s == Signal::Red || (s == Signal::Yellow && stopping < remaining - 1 && !clearing)) {
            why = Waiting::Light;
            return false;
        }
    }
    if (playerHasJunction(car, node, from)) {
        why = Waiting::Player;
        return false;
    }
    // Do not block the box: the lane beyond must have room.
    const auto& beyond = onLane_[c.to];
    // Checking the first car is enough, as the others are further along. With cars 4 m long and a
    // minimum gap of 2 m, its centre must be at least 6 m into the lane.
    if (!beyond.empty() && step_[beyond.front()]->distance < carSize.z + minimumGap) {
        why = Waiting::Junction;
        return false;
    }
    // Lanes of the same approach do not conflict and crossing roads do. Facing approaches conflict
    // when either car turns left or makes a U-turn; straight on and right turns pass each other.
    auto conflicts = [&](const Lane& otherFrom, Turn otherTurn) {
        if (sameApproach(otherFrom, from)) return false;
        if (!opposite(otherFrom, from)) return true;
        return c.turn == Turn::Left || otherTurn == Turn::Left || c.turn == Turn::UTurn ||
               otherTurn == Turn::UTurn;
    };
    // Cars stay in this list until they reach the lane beyond, so one that entered on green still
    // holds back crossing traffic after the lights change.
    for (int k : inJunction_[c.node]) {
        const TrafficCar& other = *step_[k];
        if (&other == &car) continue;
        const Connector& oc = net.connectors()[other.connector];
        if (conflicts(net.lanes()[oc.from], oc.turn)) {
            why = Waiting::Junction;
            return false;
        }
    }
    // A left turn gives way to oncoming traffic that is about to cross. The longer it has waited the
    // smaller the gap it takes, so a stream of oncoming cars does not hold a left turn (and everyone
    // behind it) through the whole green.
    const float gapTaken = std::max(kBoldestGap, kYieldDistance - kImpatience * waitedAtLine(car));
    for (int in : node.incoming) {
        const Lane& approach = net.lanes()[in];
        if (sameApproach(approach, from)) continue;
        // A left turn that has waited a while across the junction gets its gap: oncoming cars hold back.
        if (node.light && opposite(approach, from) && c.turn != Turn::Left && !onLane_[in].empty()) {
            // The last in the list is the car nearest the stop line, the one that could be waiting
            // to turn left.
            const TrafficCar& first = *step_[onLane_[in].back()];
            bool turnsLeft = first.connector >= 0 && net.connectors()[first.connector].turn == Turn::Left;
            if (turnsLeft && first.speed < 0.5f && waitedAtLine(first) > kLeftTurnPatience) {
                why = Waiting::Junction;
                return false;
            }
        }
        for (int k : onLane_[in]) {
            const TrafficCar& other = *step_[k];
            Turn otherTurn = other.connector >= 0 ? net.connectors()[other.connector].turn : Turn::Straight;
            if (!conflicts(approach, otherTurn)) continue;
            // Oncoming cars at 1 m/s or less do not count, so a standing queue opposite does not
            // keep the left turn waiting.
            if (node.light && c.turn == Turn::Left && opposite(approach, from) && other.speed > 1 &&
                approach.length - other.distance < gapTaken) {
                why = Waiting::Junction;
                return false;
            }
            // Without lights: first come, first served.
            if (!node.light && other.arrivedAt >= 0 &&
                (car.arrivedAt < 0 || other.arrivedAt < car.arrivedAt ||
                 (other.arrivedAt == car.arrivedAt && &other < &car))) {
                // Equal arrival times are settled by the cars' addresses, so of two cars that drew
                // up in the same step one goes first instead of each waiting for the other.
                why = Waiting::Junction;
                return false;
            }
        }
    }
    return true;
}

// Returns the obstacle with the smallest gap, in metres from bumper to bumper, along with its
// speed and the reason to report if the car has to stand for it. Cars, the junction, the lane's
// end and the player all compete through consider().
TrafficSystem::Obstacle TrafficSystem::ahead(const TrafficCar& car, int index) const {
    const RoadNetwork& net = *network;
    float len = carSize.z;
    Obstacle best;
    auto consider = [&](float gap, float speed, Waiting why, const TrafficCar* other) {
        if (gap < best.gap) best = {gap, speed, why, other};
    };
    // Cars keep their gap from cars; at a stop line they draw up to it.
    auto stopLine = [&](float remaining) { return remaining - len / 2 - kStopLineGap + minimumGap; };
    auto firstOnLane = [&](int lane, float before) {
        const auto& list = onLane_[lane];
        if (!list.empty())
            consider(before + step_[list.front()]->distance - len, step_[list.front()]->speed, Waiting::Car,
                     step_[list.front()]);
    };
    if (car.onLane()) {
        const Lane& lane = net.lanes()[car.lane];
        const auto& list = onLane_[car.lane];
        auto me = std::find(list.begin(), list.end(), index);
        // The list is ascending, so the next entry is the nearest car ahead in this lane.
        // Distances run between centres; taking off one car length leaves the gap between bumpers.
        if (me != list.end() && me + 1 != list.end()) {
            const TrafficCar& next = *step_[*(me + 1)];
            consider(next.distance - car.distance - len, next.speed, Waiting::Car, &next);
        }
        float remaining = lane.length - car.distance;
        if (car.connector < 0) {
            // stopLine() adds minimumGap because drive() stops that far short of any obstacle.
            // With a car 4 m long and a minimum gap of 2 m, 10 m of lane give a gap of 9.5; the
            // car stands when it is down to 2, its bumper 0.5 m before the line.
            consider(stopLine(remaining), 0, Waiting::Junction, nullptr);
        } else {
            const Connector& c = net.connectors()[car.connector];
            // Traffic on the chosen curve is looked at first; the lane beyond matters only while
            // that curve is empty, as a car on the curve is nearer.
            const auto& crossing = onConnector_[car.connector];
            if (!crossing.empty())
                consider(remaining + step_[crossing.front()]->distance - len, step_[crossing.front()]->speed,
                         Waiting::Car, step_[crossing.front()]);
            else
                firstOnLane(c.to, remaining + c.length);
            // A junction beyond sight does not hold the car yet: the checks wait until it comes near.
            Waiting why = Waiting::Nothing;
            if (remaining < kLookAhead && !mayEnter(car, c, why))
                consider(stopLine(remaining), 0, why, nullptr);
        }
    } else {
        const Connector& c = net.connectors()[car.connector];
        const auto& list = onConnector_[car.connector];
        auto me = std::find(list.begin(), list.end(), index);
        if (me != list.end() && me + 1 != list.end()) {
            const TrafficCar& next = *step_[*(me + 1)];
            consider(next.distance - car.distance - len, next.speed, Waiting::Car, &next);
        } else {
            firstOnLane(c.to, c.length - car.distance);
        }
    }
    // The player is on no lane, so it is found by geometry: a strip straight ahead, as wide as
    // both half widths plus 0.3 m. Its speed counts along the car's heading, and a player coming
    // the other way counts as standing.
    if (hasPlayer_) {
        Vec3 p = car.placedAt_, h = car.placedHeading_;
        Vec3 d = playerPosition_ - p;
        float along = dot(d, h);
        Vec3 right{h.z, 0, -h.x};
        if (along > 0 && along < kLookAhead &&
            std::fabs(dot(d, right)) < carSize.x / 2 + kPlayerHalfWidth + 0.3f)
            consider(along - len / 2 - kPlayerHalfLength, std::max(0.0f, dot(playerVelocity_, h)),
                     Waiting::Player, nullptr);
    }
    return best;
}

// Moves one car by dt, which is twice the fixed step for cars far from the player. It works out
// the speed from the nearest obstacle, advances the distance, and passes the car on when a lane or
// connector ends.
void TrafficSystem::drive(TrafficCar& car, int index, float dt) {
    const RoadNetwork& net = *network;
    Obstacle o = ahead(car, index);
    // On a connector the speed limit is that of the lane the car came from.
    const Lane& lane = net.lanes()[car.onLane() ? car.lane : net.connectors()[car.connector].from];
    float limit = lane.speedLimit / 3.6f * car.pace;
    float wanted = limit;
    if (!car.onLane()) {
        if (net.connectors()[car.connector].turn != Turn::Straight) wanted = limit * kTurnPace;
    } else if (car.connector >= 0 && net.connectors()[car.connector].turn != Turn::Straight) {
        float remaining = lane.length - car.distance;
        // The car eases towards half its limit before a turn: full speed from 30 m out, three
        // quarters at 17.5 m, half from 5 m on.
        wanted = lerp(limit * kTurnPace, limit, clamp01((remaining - 5) / 25));
    }
    // Intelligent-driver following: free-road pull towards the wanted speed, push back from what is ahead.
    float v = car.speed;
    float pace = v / std::max(wanted, 0.1f);
    // The fourth power keeps the pull strong until near the wanted speed: at half of it the car
    // still gets about 94% of its acceleration, at the wanted speed none, and above it the car
    // slows.
    float acc = acceleration * (1 - pace * pace * pace * pace);
    if (o.gap < kLookAhead) {
        float closing = v * (v - o.speed) / (2 * std::sqrt(acceleration * comfortableBraking));
        // With acceleration and braking both 2, a headway of 1.5 and a minimum gap of 2, a car at
        // 10 m/s nearing a standing one wants 2 + 15 + 25 = 42 m. A faster car ahead makes closing
        // negative, but the wish does not drop below minimumGap.
        float desired = minimumGap + std::max(0.0f, v * headway + closing);
        float ratio = desired / std::max(o.gap, 0.05f);
        acc -= acceleration * ratio * ratio;
        // Drawn up to something that stands: stand too, rather than creep the last centimetres.
        if (v < 0.3f && o.speed < 0.1f && (ratio >= 1 || o.gap - minimumGap < 0.3f))
            acc = std::min(acc, -v / dt);
    }
    acc = std::clamp(acc, -9.0f, acceleration);
    v = std::max(0.0f, v + acc * dt);
    v = std::min(v, std::max(o.gap, 0.0f) / dt);  // never into what is ahead
    car.speed = v;
    car.waiting = v < 0.5f && o.gap < minimumGap + 3 ? o.why : Waiting::Nothing;
    // The flag travels back through a queue: each car takes it from the one it stands behind, so
    // cars far from the light are not counted as stuck either.
    car.queuedAtLight =
        car.waiting == Waiting::Light || (car.waiting == Waiting::Car && o.car && o.car->queuedAtLight);
    car.stuckFor = v < 0.2f && !car.queuedAtLight ? car.stuckFor + dt : 0;

    car.distance += v * dt;
    if (car.onLane()) {
        // The arrival is noted before the check at the line, since mayEnter() settles both the
        // order at unlit junctions and the patience of left turns by it.
        if (lane.length - car.distance < kArrived && car.arrivedAt < 0)
            car.arrivedAt = world().clock().time();
        if (car.distance >= lane.length) {
            Waiting why = Waiting::Nothing;
            if (car.connector >= 0 && mayEnter(car, net.connectors()[car.connector], why)) {
                const Connector& c = net.connectors()[car.connector];
                // The car leaves one list and joins the next within the same step, so cars driven
                // later in the step see it where it now is and no rebuild is needed.
                std::erase(onLane_[car.lane], index);
                car.fromLane = car.lane;
                car.lane = -1;
                // What was driven past the line carries over: at 50.3 on a lane of 50 m the car
                // starts 0.3 m into the curve.
                car.distance -= lane.length;
                car.arrivedAt = -1;
                insertByDistance(onConnector_[car.connector], index);
                inJunction_[c.node].push_back(index);
            } else {
                // A car refused at the line is held at the lane's end and asks again the next time
                // it is driven.
                car.distance = lane.length;
                car.speed = 0;
            }
        }
    } else {
        const Connector& c = net.connectors()[car.connector];
        if (car.distance >= c.length) {
            // Both lists are looked up by the old connector, so the car must come out of them
            // before chooseConnector() overwrites it.
            std::erase(onConnector_[car.connector], index);
            std::erase(inJunction_[c.node], index);
            car.lane = c.to;
            car.distance -= c.length;
            insertByDistance(onLane_[c.to], index);
            car.fromLane = -1;
            car.connector = chooseConnector(car.lane);
        }
    }
    place(car);
}

void TrafficSystem::place(TrafficCar& car) {
    const RoadNetwork& net = *network;
    Transform& t = car.transform();
    if (car.onLane()) {
        const Lane& lane = net.lanes()[car.lane];
        // Position and heading are kept on the car because ahead(), recover() and the radius tests
        // in fixedUpdate() use them without following the curve again.
        car.placedAt_ = net.lanePoint(car.lane, car.distance);
        car.placedHeading_ = lane.direction;
        t.localRotation = lane.rotation;
    } else {
        const Connector& c = net.connectors()[car.connector];
        car.placedAt_ = c.pointAt(car.distance);
        car.placedHeading_ = c.directionAt(car.distance);
        t.localRotation = Quat::lookRotation(car.placedHeading_);
    }
    t.localPosition = car.placedAt_;
}

void TrafficSystem::recover(TrafficCar& car) {
    if (car.stuckFor < recoverAfter) return;
    float fromPlayer = hasPlayer_ ? distance(car.placedAt_, playerPosition_) : 1e9f;
    // Near the player a car must be stuck three times as long before it jumps. With recoverAfter
    // at 20 that is 60 seconds near the player and 20 elsewhere.
    if (fromPlayer < recoverDistance && car.stuckFor < 3 * recoverAfter) return;
    const RoadNetwork& net = *network;
    // If thirty tries find no spot the car stays put with its stuck time intact, so the next step
    // tries again.
    for (int attempt = 0; attempt < 30; ++attempt) {
        int lane = world().random().range(0, net.laneCount());
        float length = net.lanes()[lane].length;
        if (length < carSize.z * 2) continue;
        float at = world().random().range(carSize.z, length - carSize.z);
        if (!freeSpot(lane, at, kSpawnClearance)) continue;
        if (hasPlayer_ && distance(net.lanePoint(lane, at), playerPosition_) < recoverDistance) continue;
        car.lane = lane;
        car.distance = at;
        car.connector = chooseConnector(lane);
        car.fromLane = -1;
        car.speed = 0;
        car.stuckFor = 0;
        car.arrivedAt = -1;
        // The lists still name the old lane until sortCars() rebuilds them in the next step. That
        // does no harm here, because this runs after the step's driving and freeSpot() reads cars_
        // itself.
        listsDirty_ = true;
        place(car);
        return;
    }
}

void TrafficSystem::setSolid(TrafficCar& car, bool solid) {
    if (car.solid == solid) return;
    car.solid = solid;
    if (auto* box = car.getComponent<BoxCollider>()) box->setEnabled(solid);
    if (auto* rb = car.getComponent<Rigidbody>()) rb->setEnabled(solid);
}

void TrafficSystem::fixedUpdate() {
    RoadNetwork* net = network.get();
    if (!net || !net->built()) return;
    float dt = world().clock().fixedDeltaTime();
    playerSearch_ -= dt;
    // The full lookup runs about once a second, or at each step while the referenced player is not
    // active; otherwise the known player's position and velocity are simply read again.
    if (playerSearch_ <= 0 || (player && !hasPlayer_)) {
        playerSearch_ = kPlayerSearchEvery;
        findPlayer();
    } else if (SceneObject* p = player.get()) {
        playerPosition_ = p->position();
        auto* rb = p->getComponent<Rigidbody>();
        playerVelocity_ = rb ? rb->velocity() : Vec3{};
        hasPlayer_ = p->activeInHierarchy();
    }
    // Sorting comes before step_ is filled: it may remove cars, and step_ must match cars_ index
    // for index.
    sortCars();
    step_.clear();
    for (const auto& ref : cars_) step_.push_back(ref.get());
    // Cars far from the player move every other step, twice as far: nobody sees the difference there,
    // and most of a city's cars are far.
    ++steps_;
    float detailSqr = detailRadius * detailRadius;
    for (size_t i = 0; i < step_.size(); ++i) {
        TrafficCar& car = *step_[i];
        // Without a player every car counts as far. Adding the index to the step count splits the
        // far cars in two halves that take turns, so the work is spread evenly over the steps.
        bool far = !hasPlayer_ || (car.placedAt_ - playerPosition_).sqrLength() > detailSqr;
        if (!far)
            drive(car, static_cast<int>(i), dt);
        else if ((steps_ + i) % 2 == 0)
            drive(car, static_cast<int>(i), 2 * dt);
    }
    float solidSqr = solidRadius * solidRadius;
    // A separate loop, so that no car jumps to another lane while others are still being driven by
    // the lists.
    for (TrafficCar* each : step_) {
        TrafficCar& car = *each;
        recover(car);
        setSolid(car, hasPlayer_ && (car.placedAt_ - playerPosition_).sqrLength() < solidSqr);
    }
}

}  // namespace rt
