// The physics of a city: 400 buildings, 40 triggers, the player's vehicle driving and up to 100 traffic
// cars. Reports the Bullet step alone (median and 99th percentile) and the whole game step for a level
// second (physics, traffic, vehicle and every component), as a multiple of real time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "platform/drive/road_network.h"
#include "platform/drive/traffic_light.h"
#include "platform/drive/traffic_system.h"
#include "platform/drive/vehicle_builder.h"
#include "platform/drive/vehicle_controller.h"
#include "platform/mesh.h"
#include "platform/physics.h"
#include "platform/physics/collider.h"
#include "platform/world.h"

namespace {

using Clock = std::chrono::steady_clock;

// Junctions stand on a 6 by 6 grid, so there are 5 by 5 blocks between them and the outer line
// lies at 5 * 100 = 500.
constexpr int kJunctions = 6;  // a side: 25 blocks of 16 buildings
constexpr float kBlock = 100;
constexpr int kTriggers = 40;

// Times the back end's steps while the world runs as usual.
class TimedPhysics final : public rt::PhysicsBackend {
public:
    // Owns the wrapped back end but only refers to the samples, so the vector must outlive this
    // object.
    TimedPhysics(std::unique_ptr<rt::PhysicsBackend> inner, std::vector<double>& samples)
        : inner_(std::move(inner)), samples_(samples) {}
    // Each call adds one sample in microseconds. The clock is read again before push_back runs, so
    // a growing vector does not count towards the step.
    void step(float seconds) override {
        auto start = Clock::now();
        inner_->step(seconds);
        samples_.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    // Everything but step() is passed straight on untimed, which keeps event collection, rays and
    // attaching out of the samples.
    void takeEvents(std::vector<rt::PhysicsEvent>& out) override { inner_->takeEvents(out); }
    using rt::PhysicsBackend::raycast;
    bool raycast(const rt::Ray& ray, const rt::RayQuery& query, rt::RaycastHit& hit) override {
        return inner_->raycast(ray, query, hit);
    }
    void forget(rt::SceneObject& object) override { inner_->forget(object); }
    void attach(rt::Collider& c) override { inner_->attach(c); }
    void detach(rt::Collider& c) override { inner_->detach(c); }
    void attach(rt::Rigidbody& b) override { inner_->attach(b); }
    void detach(rt::Rigidbody& b) override { inner_->detach(b); }
    rt::WorldBounds staticBounds() override { return inner_->staticBounds(); }

private:
    std::unique_ptr<rt::PhysicsBackend> inner_;
    std::vector<double>& samples_;
};

struct City {
    // Declared before the world on purpose: members are destroyed in reverse order, so the back
    // end inside the world never outlives the vector it writes to.
    std::vector<double> steps;
    std::unique_ptr<rt::World> world;
    rt::TrafficSystem* traffic = nullptr;

    explicit City(int cars) {
        rt::WorldOptions options;
        // The wrapper has to be in the options before the world is made from them, as the options
        // are moved away on the next line.
        options.physics = std::make_unique<TimedPhysics>(rt::makeBulletPhysics(), steps);
        world = std::make_unique<rt::World>(std::move(options));
        rt::World& w = *world;
        float end = kBlock * (kJunctions - 1);
        rt::SceneObject& ground = w.createObject("Ground");
        // Half the box's height below zero puts its top at y = 0, the level of the road nodes.
        ground.transform().localPosition = {end / 2, -0.5f, end / 2};
        ground.addComponent<rt::BoxCollider>().size = {end + 200, 1, end + 200};

        int buildings = 0;
        for (int bx = 0; bx + 1 < kJunctions; ++bx)
            for (int bz = 0; bz + 1 < kJunctions; ++bz)
                for (int i = 0; i < 16; ++i) {
                    // Four buildings to each side of the block: i = 6 gives side 1, k = 2, along =
                    // 52, and so the local place {88, 0, 52}.
                    int side = i / 4, k = i % 4;
                    float along = 12 + k * 20.0f, in = 12;
                    rt::Vec3 local = side == 0   ? rt::Vec3{along, 0, in}
                                     : side == 1 ? rt::Vec3{kBlock - in, 0, along}
                                     : side == 2 ? rt::Vec3{along, 0, kBlock - in}
                                                 : rt::Vec3{in, 0, along};
                    // Heights run from 10 to 39 and depend only on the indices, so every run
                    // measures the same city.
                    float h = 10 + (i * 7 + bx * 3 + bz * 5) % 30;
                    rt::SceneObject& b = w.createObject("Building " + std::to_string(++buildings));
                    b.transform().localPosition = rt::Vec3{bx * kBlock, h / 2, bz * kBlock} + local;
                    b.addComponent<rt::BoxCollider>().size = {14, h, 14};
                    b.addComponent<rt::MeshFilter>().mesh = rt::meshes::box({14, h, 14});
                    b.addComponent<rt::MeshRenderer>().isStatic = true;
                }
        for (int i = 0; i < kTriggers; ++i) {
            rt::SceneObject& t = w.createObject("Checkpoint " + std::to_string(i));
            // Halfway between two junctions on a north-south line. The row wraps after 36, so
            // checkpoints 36 to 39 share the places of 0 to 3.
            t.transform().localPosition = {(i % kJunctions) * kBlock, 2,
                                           (i / kJunctions % kJunctions) * kBlock + 50};
            auto& c = t.addComponent<rt::BoxCollider>();
            c.size = {8, 4, 3};
            c.isTrigger = true;
        }

        rt::SceneObject& roads = w.createObject("Roads");
        auto& net = roads.addComponent<rt::RoadNetwork>();
        // Nodes are added row by row, and the roads and lights below count on the index being z *
        // kJunctions + x.
        for (int z = 0; z < kJunctions; ++z)
            for (int x = 0; x < kJunctions; ++x) net.addNode({x * kBlock, 0, z * kBlock});
        for (int z = 0; z < kJunctions; ++z)
            for (int x = 0; x < kJunctions; ++x) {
                // Each node links only to its next neighbour in x and in z, so no road is added
                // twice: node 8 (x 2, z 1) gets roads to 9 and 14.
                if (x + 1 < kJunctions) net.addRoad(z * kJunctions + x, z * kJunctions + x + 1);
                if (z + 1 < kJunctions) net.addRoad(z * kJunctions + x, (z + 1) * kJunctions + x);
            }
        net.build();
        for (int n = 0; n < kJunctions * kJunctions; ++n) {
            // A corner of the grid joins two roads, an edge node three and an inner one four; a
            // node with fewer than three incoming entries gets no light.
            if (net.nodes()[n].incoming.size() < 3) continue;
            auto& light = w.createObject("Light").addComponent<rt::TrafficLight>();
            light.network = rt::Ref<rt::RoadNetwork>(net);
            light.node = n;
            // A different offset for each node, 24 for node 8 for example, keeps the lights from
            // all starting at the same point.
            light.offset = 3.0f * n;
        }
        traffic = &w.createObject("Traffic").addComponent<rt::TrafficSystem>();
        traffic->network = rt::Ref<rt::RoadNetwork>(net);
        traffic->maxCars = cars;
        // With no cars asked for, the traffic system still exists, so the benchmarks can read
        // carCount() in both cases.
        traffic->density = cars > 0 ? 5 : 0;

        rt::VehicleController& player = rt::makeVehicle(w, "Player");
        player.object().transform().localPosition = {2 * kBlock + 1.75f, 0, 2 * kBlock + 10};
        // The player drives round and round through the middle of the city.
        w.input().press(rt::Key::Up);
        w.input().press(rt::Key::Right);
        // Two game seconds of warm-up. Clearing the samples afterwards keeps those steps out of
        // the percentiles.
        for (int i = 0; i < 120; ++i) w.tick(1.0f / 60);
        steps.clear();
    }
};

using bench::percentile;

// One tick of 0.02 s is one physics step; the counters are the step alone.
void BM_PhysicsStep(benchmark::State& state) {
    City city(static_cast<int>(state.range(0)));
    for (auto _ : state) city.world->tick(0.02f);
    state.counters["cars"] = city.traffic->carCount();
    // percentile() sorts a copy, so the samples can be read twice. With 3000 of them the median is
    // sorted entry 1500 and the 99th percentile entry 2970.
    state.counters["step_median_us"] = percentile(city.steps, 0.5);
    state.counters["step_p99_us"] = percentile(city.steps, 0.99);
}
// The fixed count gives both runs the same 60 game seconds; the run without cars is the baseline
// for the traffic's cost.
BENCHMARK(BM_PhysicsStep)->Arg(0)->Arg(100)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// A level second: 60 frames of 1/60 s with everything the game runs.
void BM_GameStepPerLevelSecond(benchmark::State& state) {
    City city(static_cast<int>(state.range(0)));
    double seconds = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        for (int i = 0; i < 60; ++i) city.world->tick(1.0f / 60);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    state.counters["cars"] = city.traffic->carCount();
    // Each iteration is one game second, so iterations over wall seconds is the speed: 60
    // iterations in 0.5 s give 120.
    state.counters["times_real_time"] = seconds > 0 ? static_cast<double>(state.iterations()) / seconds : 0;
}
BENCHMARK(BM_GameStepPerLevelSecond)->Arg(0)->Arg(100)->Iterations(60)->Unit(benchmark::kMillisecond);

// A ray down a street, as the mission and the scripted cars cast every frame.
void BM_Raycast(benchmark::State& state) {
    // The world is not ticked in the loop, so the cars stand still and only the ray's start
    // changes.
    City city(100);
    rt::RaycastHit hit;
    float x = 0;
    for (auto _ : state) {
        // The start slides along x in steps of 0.37 and returns to 0 once past 400, so the rays
        // meet building rows and open streets alike instead of repeating one query.
        x = x > 400 ? 0 : x + 0.37f;
        benchmark::DoNotOptimize(city.world->physics().raycast({{x, 1, 50}, {0, 0, 1}}, 200, hit));
    }
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

}  // namespace
