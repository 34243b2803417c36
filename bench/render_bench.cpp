// A city frame in the window: 3000 static objects and 50 moving cars, drawn by the OpenGL renderer.
// Needs a display (run under xvfb-run -a -s "-screen 0 1280x720x24"); without one it is skipped.
// The arguments are the shadow mode (0 none, 2 soft) and the API (0 OpenGL 3.3 core, 1 OpenGL ES 3.0),
// so that one run gives both APIs side by side. Counters, per frame, in milliseconds of the main thread
// unless said otherwise:
//   tick_p99       the world's frame (game code)
//   prepare_p99    the renderer's own work before any draw call (walk, matrices, batching, uploads)
//   game_p99       tick + walk + prepare: the CPU work on the game side
//   submit_p99     the whole submission, draw calls included (Mesa's llvmpipe shades vertices in them)
//   raster_mean    waiting for the software rasteriser to finish the frame (glFinish)
//   frame_p99      the whole frame: tick, submission and rasterising
//   draw_calls     draw calls in one frame
//   triangles      3D triangles in one frame, shadow pass included
// BM_CityContextLost times the way back from a lost context: the new context, the GPU's data rebuilt
// and the first frame drawn (first_frame_p99 is that frame alone).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "platform/camera.h"
#include "platform/mesh.h"
#include "platform/window/game_window.h"
#include "platform/world.h"

namespace {

using bench::Clock;
using bench::ms;
using bench::percentile;

rt::SceneObject& solid(rt::World& w, rt::MeshPtr mesh, rt::Vec3 at, rt::Vec3 scale, rt::Color color,
                       bool isStatic) {
    rt::SceneObject& o = w.createObject("o");
    o.transform().localPosition = at;
    o.transform().localScale = scale;
    o.addComponent<rt::MeshFilter>().mesh = std::move(mesh);
    auto& r = o.addComponent<rt::MeshRenderer>();
    r.material.color = color;
    r.isStatic = isStatic;
    return o;
}

// The city in a window of the API the benchmark's second argument names, its first frames drawn.
struct City {
    explicit City(benchmark::State& state) {
        if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
            state.SkipWithError("needs a display: run under xvfb-run");
            return;
        }
        rt::WindowOptions options;
        options.title = "render bench";
        options.vsync = false;
        options.sound = false;
        options.api = state.range(1) == 1 ? rt::GlApi::Es : rt::GlApi::Desktop;
        state.SetLabel(options.api == rt::GlApi::Es ? "OpenGL ES 3.0" : "OpenGL 3.3 core");
        std::string error;
        window = rt::GameWindow::open(world, options, error);
        if (!window) {
            state.SkipWithError(error.c_str());
            return;
        }
        rt::SceneObject& cam = world.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().localPosition = {0, 30, -60};
        cam.transform().lookAt({0, 0, 40});
        cam.addComponent<rt::Camera>().farClipPlane = 400;
        rt::SceneObject& sun = world.createObject("Sun");
        sun.transform().localRotation = rt::Quat::euler(50, 30, 0);
        sun.addComponent<rt::DirectionalLight>().shadows = static_cast<rt::ShadowMode>(state.range(0));
        solid(world, rt::meshes::plane(700, 700), {}, rt::Vec3::one(), rt::Color::rgb(90, 95, 90), true);

        // 3000 static objects on a grid: buildings of many sizes, trees and street furniture between them.
        rt::MeshPtr building = world.meshAssets().get("building"), tree = world.meshAssets().get("tree");
        rt::MeshPtr post = rt::meshes::cylinder(0.15f, 4, 8);
        int n = 0;
        for (int gz = 0; n < 2999; ++gz)
            for (int gx = 0; gx < 55 && n < 2999; ++gx, ++n) {
                rt::Vec3 at{static_cast<float>(gx - 27) * 12.0f, 0, static_cast<float>(gz) * 12.0f - 60};
                int kind = (gx * 7 + gz * 13) % 10;
                if (kind < 6) {
                    float h = 6 + static_cast<float>((gx * 31 + gz * 17) % 30);
                    solid(world, building, at, {8, h, 8}, rt::Color::rgb(200 + kind * 8, 200, 190), true);
                } else if (kind < 9) {
                    solid(world, tree, at, rt::Vec3::one(), rt::Color::white(), true);
                } else {
                    solid(world, post, at + rt::Vec3{0, 2, 0}, rt::Vec3::one(), rt::Color::rgb(60, 60, 60),
                          true);
                }
            }
        // 50 cars that move every frame.
        rt::MeshPtr car = world.meshAssets().get("car");
        for (int i = 0; i < 50; ++i)
            cars.push_back(
                &solid(world, car, {}, rt::Vec3::one(), rt::Color::rgb(50 + i * 4, 80, 200 - i * 3), false));
        // Warm-up: shaders compile and the static batches are built on the first frames.
        for (int f = 0; f < 5; ++f) {
            move();
            world.tick(1.0f / 60);
            window->render(world);
            window->finish();
        }
    }
    // The cars drive on along their circles.
    void move() {
        for (int i = 0; i < 50; ++i) {
            float a = static_cast<float>(frames) * 0.01f + static_cast<float>(i) * 0.4f;
            cars[static_cast<size_t>(i)]->transform().localPosition = {
                std::cos(a) * (20 + static_cast<float>(i)), 0,
                40 + std::sin(a) * (20 + static_cast<float>(i))};
            cars[static_cast<size_t>(i)]->transform().localRotation =
                rt::Quat::euler(0, -a * rt::kRadToDeg, 0);
        }
        ++frames;
    }

    rt::World world;
    std::unique_ptr<rt::GameWindow> window;
    std::vector<rt::SceneObject*> cars;
    int frames = 0;
};

void BM_CityFrame(benchmark::State& state) {
    City city(state);
    if (!city.window) return;
    rt::World& world = city.world;
    rt::GameWindow* window = city.window.get();
    std::vector<double> tick, prepare, game, submit, raster, whole;
    for (auto _ : state) {
        city.move();
        Clock::time_point t0 = Clock::now();
        world.tick(1.0f / 60);
        Clock::time_point t1 = Clock::now();
        window->render(world);
        Clock::time_point t2 = Clock::now();
        window->finish();
        Clock::time_point t3 = Clock::now();
        const rt::FrameTimes& times = window->times();
        tick.push_back(ms(t0, t1));
        prepare.push_back(window->stats().prepareMs);
        game.push_back(ms(t0, t1) + times.gatherMs + window->stats().prepareMs);
        submit.push_back(ms(t1, t2));
        raster.push_back(ms(t2, t3));
        whole.push_back(ms(t0, t3));
    }
    double rasterSum = 0;
    for (double r : raster) rasterSum += r;
    state.counters["tick_p99"] = percentile(tick, 0.99);
    state.counters["prepare_p99"] = percentile(prepare, 0.99);
    state.counters["game_p99"] = percentile(game, 0.99);
    state.counters["submit_p99"] = percentile(submit, 0.99);
    state.counters["raster_mean"] = raster.empty() ? 0 : rasterSum / static_cast<double>(raster.size());
    state.counters["frame_p99"] = percentile(whole, 0.99);
    state.counters["draw_calls"] = window->stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(window->stats().triangles);
    state.counters["instances"] = window->stats().instances;
    state.counters["static_rebuilds"] = window->stats().staticRebuilds;
}
// Coming back from the background on a phone that lost the context: a new context, everything on the
// GPU made again, and the first frame drawn and finished. The counter is that frame's share.
void BM_CityContextLost(benchmark::State& state) {
    City city(state);
    if (!city.window) return;
    std::vector<double> firstFrame;
    for (auto _ : state) {
        std::string error;
        if (!city.window->recreateContext(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        Clock::time_point t0 = Clock::now();
        city.move();
        city.world.tick(1.0f / 60);
        city.window->render(city.world);
        city.window->finish();
        firstFrame.push_back(ms(t0, Clock::now()));
    }
    state.counters["first_frame_p99"] = percentile(firstFrame, 0.99);
}
BENCHMARK(BM_CityContextLost)
    ->ArgsProduct({{2}, {0, 1}})
    ->ArgNames({"shadows", "es"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseRealTime();

// The light's shadow mode (0 none, 2 soft), then the API (0 desktop, 1 ES).
BENCHMARK(BM_CityFrame)
    ->ArgsProduct({{0, 2}, {0, 1}})
    ->ArgNames({"shadows", "es"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120)
    ->UseRealTime();

}  // namespace
