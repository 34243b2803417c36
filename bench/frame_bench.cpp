// Frame overhead of the component loop, and the cost of the runtime's own bookkeeping per frame.
#include <benchmark/benchmark.h>

#include "platform/world.h"

namespace {

class Counter : public rt::Component {
    RT_CLASS(Counter)
public:
    static void describe(rt::Describer<Counter>& d) { d.base<rt::Component>(); }
    void update() override { ++count; }
    int count = 0;
};

class Idle : public rt::Component {
    RT_CLASS(Idle)
public:
    static void describe(rt::Describer<Idle>& d) { d.base<rt::Component>(); }
};

// One frame with N components that each have a "once per frame" hook. Items are components, so the
// cost per component is 1 / items_per_second (or the frame's time divided by N).
void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    rt::World world;
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) world.createObject("o").addComponent<Counter>();
    world.tick(1.0f / 60);
    for (auto _ : state) world.tick(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(10000);

// The same number of components without hooks: what the frame costs when nothing has work to do.
void BM_FrameWithIdleComponents(benchmark::State& state) {
    rt::World world;
    for (int i = 0; i < 10000; ++i) world.createObject("o").addComponent<Idle>();
    world.tick(1.0f / 60);
    for (auto _ : state) world.tick(1.0f / 60);
}
BENCHMARK(BM_FrameWithIdleComponents);

}  // namespace
