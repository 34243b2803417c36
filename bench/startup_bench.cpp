// The front end's start: the command line, the data folder, the saved data, the world and the first
// frame, as `goldenhour --headless --frames 1` does in-process; and the check of a whole script.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/app.h"
#include "bench_support.h"
#include "content/catalogue.h"
#include "platform/scenario/script.h"
#include "platform/world.h"

namespace {

using bench::QuietStderr;

// Times two separate costs of starting up: a complete headless run of the app, and the parsing of
// a scenario script. The app runs share one temporary data folder, so the first meets it empty and
// later ones find whatever earlier runs left there. The script's text, the world and the command
// set are prepared once, outside the timed loop.
void BM_AppStartToFirstHeadlessFrame(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "startup-bench.XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    // Built after mkdtemp, which fills in the folder's name in place; dir must not change while
    // argv points into it.
    const char* argv[] = {"goldenhour", "--headless", "--frames", "1", "--data-dir", dir.c_str()};
    std::ostringstream out, err;
    {
        QuietStderr quiet;
        for (auto _ : state) {
            // The 6 is the number of entries in argv and has to change with them.
            int code = app::runApp(6, argv, out, err);
            if (code != 0) state.SkipWithError("the run failed");
            benchmark::DoNotOptimize(code);
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AppStartToFirstHeadlessFrame)->Unit(benchmark::kMillisecond);

void BM_CheckDemoScenario(benchmark::State& state) {
    std::ifstream in(std::string(GH_ASSET_DIR) + "/demo.scenario");
    std::stringstream text;
    text << in.rdbuf();
    rt::World world;
    content::addScenes(world.scenes());
    content::registerClasses(world.classes());
    rt::scenario::CommandSet commands = rt::scenario::CommandSet::standard();
    content::addScenarioCommands(commands);
    for (auto _ : state) {
        // The timing includes the copy of the text that str() makes for each parse.
        rt::scenario::ParseResult parsed =
            rt::scenario::parseScript("demo.scenario", text.str(), commands, world);
        if (!parsed.errors.empty()) state.SkipWithError(parsed.errors.front().c_str());
        benchmark::DoNotOptimize(parsed.script.lines.size());
    }
}
BENCHMARK(BM_CheckDemoScenario)->Unit(benchmark::kMicrosecond);

}  // namespace
