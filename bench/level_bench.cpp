// The level as the player meets it, headless, in the release build:
//   BM_LevelSecond     a game second of level 20 with its traffic, the autopilot driving; the counter
//                      realtime_x is game seconds per wall second (every wheel ray, route-car ray and
//                      Bullet step included)
//   BM_GamePlayBuild   "GamePlay" built whole, from the load to its first frame; rss_mb is the process's
//                      resident memory in the level (run this benchmark alone for a clean figure)
//   BM_LevelWindowFrame level 20 in a window (under xvfb-run, skipped without a display), the autopilot
//                      driving, at each "Graphics" value, with the shadows that value gives and with the
//                      light's shadows off (the same level side by side in one run): game_p99 is the
//                      game side of a frame in ms (tick, scene walk, draw preparation), frame_mean and
//                      frame_p99 the whole frame with Mesa's software rasteriser, cpu_mean the time of
//                      every thread a frame, still_shadows how often the static shadows were drawn again
//   BM_Campaign        the twenty levels from a fresh install, as `goldenhour --headless --autoplay`
//                      plays them in-process, level builds and menus included; game_s_per_level is the
//                      mean game time a level took
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "bench_support.h"
#include "content/catalogue.h"
#include "level/autopilot.h"
#include "level/hud_camera_script.h"
#include "platform/camera.h"
#include "platform/window/game_window.h"
#include "platform/world.h"
#include "progress/keys.h"
#include "progress/scene_names.h"

namespace {

constexpr float kStep = 1.0f / 60;
constexpr int kBenchLevel = 20;

using bench::Clock;
using bench::ms;
using bench::percentile;
using bench::QuietStderr;

double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024;
    return 0;
}

double processCpuMs() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    auto ms = [](timeval t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(use.ru_utime) + ms(use.ru_stime);
}

// A world with the game's scenes, the level chosen the way the level selection leaves it.
struct Level {
    explicit Level(int level, int graphics = 0) {
        content::addScenes(world.scenes());
        content::registerClasses(world.classes());
        world.prefs().setInt(game::key::kGraphics, graphics);
        world.prefs().setInt(game::key::kLevel, level);
        world.prefs().setInt(game::key::kVehicle, 0);
        world.prefs().setInt(game::key::kOn, 1);
    }
    void build() {
        world.scenes().load(std::string(game::scene::kGamePlay));
        world.tick(kStep);
    }
    bool playing() { return world.scenes().current() == game::scene::kGamePlay; }
    // The autopilot at the wheel; false, with the reason given to the benchmark, when the level has none.
    bool startAutopilot(benchmark::State& state) {
        auto* pilot = world.findObjectOfType<game::Autopilot>(true);
        if (!pilot) state.SkipWithError("the level has no autopilot");
        if (pilot) pilot->setEnabled(true);
        return pilot != nullptr;
    }
    rt::World world;
};

void BM_LevelSecond(benchmark::State& state) {
    Level level(kBenchLevel);
    level.build();
    if (!level.startAutopilot(state)) return;
    for (int i = 0; i < 60; ++i) level.world.tick(kStep);  // under way, the traffic spread out
    for (auto _ : state) {
        for (int i = 0; i < 60; ++i) level.world.tick(kStep);
        if (!level.playing()) {
            state.SkipWithError("the level ended inside the measurement");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * 60);
    state.counters["realtime_x"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Eighty game seconds: level 20 takes about two hundred, so the measurement stays inside the drive.
BENCHMARK(BM_LevelSecond)->Unit(benchmark::kMillisecond)->Iterations(80)->UseRealTime();

void BM_GamePlayBuild(benchmark::State& state) {
    double rss = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto level = std::make_unique<Level>(kBenchLevel);
        state.ResumeTiming();
        level->build();
        state.PauseTiming();
        if (!level->playing()) state.SkipWithError("the level did not build");
        rss = std::max(rss, residentMegabytes());
        level.reset();
        state.ResumeTiming();
    }
    state.counters["rss_mb"] = rss;
}
BENCHMARK(BM_GamePlayBuild)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

void BM_LevelWindowFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
        state.SkipWithError("needs a display: run under xvfb-run");
        return;
    }
    Level level(kBenchLevel, static_cast<int>(state.range(0)));
    rt::WindowOptions options;
    options.title = "level bench";
    options.vsync = false;
    options.sound = false;
    std::string error;
    auto window = rt::GameWindow::open(level.world, options, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    level.build();
    if (!level.startAutopilot(state)) return;
    bool shadowsOff = state.range(1) == 0;
    // Warm-up: shaders compile and the static batches are built on the first frames.
    for (int f = 0; f < 30; ++f) {
        if (shadowsOff)
            if (auto* sun = level.world.findObjectOfType<rt::DirectionalLight>())
                sun->shadows = rt::ShadowMode::None;
        level.world.tick(kStep);
        window->render(level.world);
        window->finish();
    }
    std::vector<double> game, whole;
    int stillDrawsBefore = window->stats().stillShadowDraws;
    double cpuBefore = processCpuMs();
    for (auto _ : state) {
        Clock::time_point t0 = Clock::now();
        level.world.tick(kStep);
        Clock::time_point t1 = Clock::now();
        window->render(level.world);
        window->finish();
        Clock::time_point t2 = Clock::now();
        game.push_back(ms(t0, t1) + window->times().gatherMs + window->stats().prepareMs);
        whole.push_back(ms(t0, t2));
    }
    double sum = 0;
    for (double w : whole) sum += w;
    state.counters["game_p99"] = percentile(game, 0.99);
    state.counters["frame_mean"] = whole.empty() ? 0 : sum / static_cast<double>(whole.size());
    state.counters["frame_p99"] = percentile(whole, 0.99);
    // What a phone's budget counts (docs/phone.md), on the last frame: 3D, shadow pass and UI.
    state.counters["draw_calls"] = window->stats().drawCalls;
    state.counters["instances"] = window->stats().instances;
    state.counters["triangles"] = static_cast<double>(window->stats().triangles);
    // The work of every thread (the rasteriser's included) per frame: steadier than the wall clock on
    // a busy machine.
    state.counters["cpu_mean"] =
        (processCpuMs() - cpuBefore) / static_cast<double>(std::max<size_t>(whole.size(), 1));
    // How often the static casters' shadows were drawn again, per frame.
    state.counters["still_shadows"] =
        static_cast<double>(window->stats().stillShadowDraws - stillDrawsBefore) /
        static_cast<double>(whole.size());
}
// "Graphics" 0 to 2; then 1 for the shadows that value gives, 0 for the light's shadows off. The runs
// interleave, so a busy machine weighs on both sides of a comparison alike.
BENCHMARK(BM_LevelWindowFrame)
    ->ArgsProduct({{0, 1, 2}, {1, 0}})
    ->ArgNames({"graphics", "shadows"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->UseRealTime();

void BM_Campaign(benchmark::State& state) {
    const std::regex result(R"(^Level (\d+): LevelComplete, (\d+) s left)");
    double gameSeconds = 0;
    int levels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string dir = (std::filesystem::temp_directory_path() / "campaign-bench.XXXXXX").string();
        if (!mkdtemp(dir.data())) {
            state.SkipWithError("no temporary folder");
            return;
        }
        const char* argv[] = {"goldenhour", "--headless", "--autoplay", "--data-dir", dir.c_str()};
        std::ostringstream out, err;
        state.ResumeTiming();
        int code = 0;
        {
            QuietStderr quiet;
            code = app::runApp(5, argv, out, err);
        }
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        if (code != 0) state.SkipWithError("the campaign did not complete");
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) {
            std::smatch m;
            if (!std::regex_search(line, m, result)) continue;
            gameSeconds += game::HudCameraScript::timeLimit(std::stoi(m[1])) - std::stod(m[2]);
            ++levels;
        }
        state.ResumeTiming();
    }
    state.counters["levels"] = levels / static_cast<double>(state.iterations());
    state.counters["game_s_per_level"] = levels ? gameSeconds / levels : 0;
}
BENCHMARK(BM_Campaign)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

}  // namespace
