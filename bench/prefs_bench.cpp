// The preference store on disk: durable writes of an int and a string, a write of an unchanged value,
// the sync of a scene change, and reads from the cache.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/prefs.h"

namespace {

constexpr int kKeys = 64;  // a game's worth of keys, written over and over

// A store in a folder of its own for one run of a benchmark.
class BenchStore {
public:
    BenchStore() {
        const char* root = std::getenv("TMPDIR");
        std::string pattern = std::string(root && *root ? root : "/tmp") + "/prefs-bench.XXXXXX";
        if (!mkdtemp(pattern.data())) return;
        dir_ = pattern;
        prefs_ = rt::openSqlitePrefs((dir_ / "prefs.db").string(), log_);
        for (int i = 0; i < kKeys; ++i) keys_.push_back("settings.key" + std::to_string(i));
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;
    ~BenchStore() {
        prefs_.reset();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }

    rt::Prefs* prefs() { return prefs_.get(); }
    const std::string& key(int i) const { return keys_[static_cast<size_t>(i % kKeys)]; }

private:
    std::filesystem::path dir_;
    rt::Log log_;
    std::unique_ptr<rt::Prefs> prefs_;
    std::vector<std::string> keys_;
};

// Each write is timed on its own: the tail is what a frame feels, and the mean hides the checkpoints.
template <class Write>
void timeWrites(benchmark::State& state, Write write) {
    BenchStore store;
    if (!store.prefs()) {
        state.SkipWithError("cannot open the store");
        return;
    }
    std::vector<double> micros;
    int i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        write(*store.prefs(), store.key(i), i);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        micros.push_back(elapsed.count() * 1e6);
        ++i;
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](double share) {
        return micros[static_cast<size_t>(share * static_cast<double>(micros.size() - 1))];
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
}

void BM_PrefsWriteInt(benchmark::State& state) {
    timeWrites(state, [](rt::Prefs& prefs, const std::string& key, int i) { prefs.setInt(key, i); });
}
BENCHMARK(BM_PrefsWriteInt)->UseManualTime();

void BM_PrefsWriteString(benchmark::State& state) {
    // A new value each time: a write of the stored value costs nothing (BM_PrefsWriteUnchanged).
    const std::string value = "a value of the length of a name or a date ";
    timeWrites(state, [&](rt::Prefs& prefs, const std::string& key, int i) {
        prefs.setString(key, value + std::to_string(i));
    });
}
BENCHMARK(BM_PrefsWriteString)->UseManualTime();

// The bay's write on every physics step: the value is already stored, so nothing is committed.
void BM_PrefsWriteUnchanged(benchmark::State& state) {
    timeWrites(state, [](rt::Prefs& prefs, const std::string&, int) { prefs.setInt("Position1", 1); });
}
BENCHMARK(BM_PrefsWriteUnchanged)->UseManualTime();

// A scene's worth of writes (the result keys, cash, a few settings), then the sync of the scene change
// that follows, which is what is timed: the log folded into the file and both synced to the disk.
void BM_PrefsSceneChangeSync(benchmark::State& state) {
    BenchStore store;
    if (!store.prefs()) {
        state.SkipWithError("cannot open the store");
        return;
    }
    constexpr int kWritesPerScene = 12;
    int n = 0;
    for (auto _ : state) {
        for (int i = 0; i < kWritesPerScene; ++i) store.prefs()->setInt(store.key(i), ++n);
        const auto start = std::chrono::steady_clock::now();
        store.prefs()->sync();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
    }
}
BENCHMARK(BM_PrefsSceneChangeSync)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PrefsReadInt(benchmark::State& state) {
    BenchStore store;
    if (!store.prefs()) {
        state.SkipWithError("cannot open the store");
        return;
    }
    for (int i = 0; i < kKeys; ++i) store.prefs()->setInt(store.key(i), i);
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.prefs()->getInt(store.key(i = (i + 1) % kKeys), -1));
}
BENCHMARK(BM_PrefsReadInt);

void BM_PrefsReadString(benchmark::State& state) {
    BenchStore store;
    if (!store.prefs()) {
        state.SkipWithError("cannot open the store");
        return;
    }
    for (int i = 0; i < kKeys; ++i) store.prefs()->setString(store.key(i), "a value of the length of a name");
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.prefs()->getString(store.key(i = (i + 1) % kKeys)));
}
BENCHMARK(BM_PrefsReadString);

}  // namespace
