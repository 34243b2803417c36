// Building the start-up scene and running its first frame, as a launch does.
#include <benchmark/benchmark.h>

#include "content/catalogue.h"
#include "platform/world.h"

namespace {

void BM_StartupSceneBuildAndFirstTick(benchmark::State& state) {
    for (auto _ : state) {
        rt::World world;
        content::addScenes(world.scenes());
        content::registerClasses(world.classes());
        world.scenes().load(0);
        world.tick(1.0f / 60);
        benchmark::DoNotOptimize(world.objects().size());
    }
}
BENCHMARK(BM_StartupSceneBuildAndFirstTick)->Unit(benchmark::kMillisecond);

}  // namespace
