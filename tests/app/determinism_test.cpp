// A headless run is the same run on any machine under any load: one scenario (into a level through the
// loading screens, whose builders work in slices) played twice, once on a machine that looks a hundred
// times slower and is kept busy, gives the same world frame by frame: every object's position, every
// stored preference, every log line. A level driven by the autopilot, which stops, waits, gets stuck
// and backs off on timers of its own, is the same played flat out and played on a busy machine with
// every frame slowed by work.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "content/catalogue.h"
#include "level/autopilot.h"
#include "level/game_manager.h"
#include "platform/driver.h"
#include "platform/physics/collider.h"
#include "platform/prefs.h"
#include "platform/scenario/commands.h"
#include "platform/scenario/script.h"
#include "platform/scenario/session.h"
#include "platform/scene_object.h"
#include "platform/world.h"
#include "progress/keys.h"
#include "progress/scene_names.h"
#include "support/repository_paths.h"

namespace {

const std::string kScenario = test_support::sourceDir() + "/tests/e2e/menus/first_path.scenario";
constexpr double kPlayOnSeconds = 3;  // in the level, with its traffic, after the script's last line

// FNV-1a over the bytes of what a frame left behind.
class Digest {
public:
    void add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 1099511628211ull;
    }
    void add(const std::string& text) { add(text.data(), text.size() + 1); }
    void add(float v) { add(&v, sizeof v); }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 14695981039346656037ull;
};

// The store as the game sees it, with a journal of every write.
class JournalPrefs final : public rt::Prefs {
public:
    explicit JournalPrefs(std::vector<std::string>& journal)
        : inner_(rt::makeMemoryPrefs()), journal_(journal) {}
    int getInt(std::string_view key, int fallback) const override { return inner_->getInt(key, fallback); }
    float getFloat(std::string_view key, float fallback) const override {
        return inner_->getFloat(key, fallback);
    }
    std::string getString(std::string_view key, std::string_view fallback) const override {
        return inner_->getString(key, fallback);
    }
    void setInt(std::string_view key, int value) override {
        journal_.push_back(std::string(key) + "=" + std::to_string(value));
        inner_->setInt(key, value);
    }
    void setFloat(std::string_view key, float value) override {
        journal_.push_back(std::string(key) + "=" + std::to_string(value));
        inner_->setFloat(key, value);
    }
    void setString(std::string_view key, std::string_view value) override {
        journal_.push_back(std::string(key) + "=\"" + std::string(value) + "\"");
        inner_->setString(key, value);
    }
    bool hasKey(std::string_view key) const override { return inner_->hasKey(key); }
    std::vector<std::pair<std::string, rt::Value>> entries() const override { return inner_->entries(); }

private:
    std::unique_ptr<rt::Prefs> inner_;
    std::vector<std::string>& journal_;
};

// Keeps every core busy while it lives.
class BusyMachine {
public:
    BusyMachine() {
        unsigned n = std::max(2u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < n; ++i)
            threads_.emplace_back([this] {
                volatile uint64_t x = 0;
                while (!stop_) x = x + 1;
            });
    }
    ~BusyMachine() {
        stop_ = true;
        for (auto& t : threads_) t.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

struct Played {
    std::vector<uint64_t> frames;  // one digest a frame
    int exitCode = -1;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a frame left behind: every object's position, the writes and log lines since the last frame.
class FrameDigest {
public:
    FrameDigest(rt::World& world, const std::vector<std::string>& journal)
        : world_(world), journal_(journal) {}
    uint64_t operator()() {
        Digest d;
        for (const auto& o : world_.objects()) {
            d.add(o->name());
            rt::Vec3 p = o->transform().position();
            d.add(p.x), d.add(p.y), d.add(p.z);
        }
        for (; journalSeen_ < journal_.size(); ++journalSeen_) d.add(journal_[journalSeen_]);
        for (; logSeen_ < world_.log().lines().size(); ++logSeen_) d.add(world_.log().lines()[logSeen_].text);
        return d.value();
    }

private:
    rt::World& world_;
    const std::vector<std::string>& journal_;
    size_t logSeen_ = 0, journalSeen_ = 0;
};

// The whole game in a world of its own, as the front end makes it, its store journaling every write.
std::unique_ptr<rt::World> gameWorld(std::vector<std::string>& journal) {
    rt::WorldOptions options;
    options.prefs = std::make_unique<JournalPrefs>(journal);
    auto world = std::make_unique<rt::World>(std::move(options));
    content::addScenes(world->scenes());
    content::registerClasses(world->classes());
    content::declareNames(world->names());
    return world;
}

// The run as the headless front end makes it, with the world's wall clock given.
Played play(bool slowMachine) {
    std::vector<std::string> journal;
    std::unique_ptr<rt::World> made = gameWorld(journal);
    rt::World& world = *made;
    double fakeMs = 0;
    // Every look at the clock finds 50 ms gone, as on a machine far slower than this one.
    if (slowMachine) world.scenes().setWallClock([&] { return fakeMs += 50; });

    rt::scenario::CommandSet commands = rt::scenario::CommandSet::standard();
    content::addScenarioCommands(commands);
    rt::scenario::ParseResult parsed =
        rt::scenario::parseScript(kScenario, readFile(kScenario), commands, world);
    EXPECT_EQ(parsed.errors, std::vector<std::string>{});

    Played run;
    FrameDigest digest(world, journal);
    rt::Driver driver(world);
    driver.setFrameObserver([&] { run.frames.push_back(digest()); });
    std::ostringstream out;
    rt::scenario::Session session(world, driver, nullptr, &out);
    rt::scenario::runScript(parsed.script, session);
    driver.run(kPlayOnSeconds);
    run.exitCode = rt::scenario::exitCode(session);
    EXPECT_EQ(run.exitCode, 0) << out.str();
    return run;
}

constexpr int kDrivenLevel = 2;
constexpr double kDrivenSeconds = 40;  // the drive to the wall, the stops, two back-offs, the traffic
// Work a slowed frame does besides its own: about a millisecond on this machine.
constexpr int kSlowFrameWork = 200000;

// The level played by the autopilot from its first frame, with a wall across the road 40 m ahead of the
// spawn, so that it stands against it wanting to go and backs off on its own timers.
Played driveLevel(bool slowFrames) {
    std::vector<std::string> journal;
    std::unique_ptr<rt::World> made = gameWorld(journal);
    rt::World& world = *made;
    world.prefs().setInt(game::key::kLevel, kDrivenLevel);
    world.prefs().setInt(game::key::kOn, 1);
    world.scenes().load(std::string(game::scene::kGamePlay));

    Played run;
    FrameDigest digest(world, journal);
    rt::Driver driver(world);
    driver.tick();
    world.findObjectOfType<game::Autopilot>(true)->setEnabled(true);
    rt::SceneObject* vehicle = game::GameManager::instance->Vehicle.get();
    EXPECT_NE(vehicle, nullptr);
    if (!vehicle) return run;
    rt::SceneObject& wall = world.createObject("Wall");
    wall.transform().setPosition(vehicle->transform().transformPoint({0, 1, 40}));
    wall.transform().setRotation(vehicle->transform().rotation());
    wall.addComponent<rt::BoxCollider>().size = {30, 4, 1};
    driver.setFrameObserver([&] {
        run.frames.push_back(digest());
        if (!slowFrames) return;
        volatile uint64_t x = 0;
        for (int i = 0; i < kSlowFrameWork; ++i) x = x + static_cast<uint64_t>(i);
    });
    driver.run(kDrivenSeconds);
    run.exitCode = world.log().contains(rt::LogLevel::Info, "Autopilot: stuck at") ? 0 : 1;
    return run;
}

TEST(Determinism, AnAutopilotDriveIsTheSameFrameByFrameFlatOutAndOnABusyMachine) {
    Played flatOut = driveLevel(false);
    Played slowed;
    {
        BusyMachine busy;
        slowed = driveLevel(true);
    }
    EXPECT_EQ(flatOut.exitCode, 0) << "the autopilot never stood stuck against the wall";
    ASSERT_GT(flatOut.frames.size(), 2000u);
    for (size_t i = 0; i < std::min(flatOut.frames.size(), slowed.frames.size()); ++i)
        ASSERT_EQ(flatOut.frames[i], slowed.frames[i]) << "the drives part at frame " << i + 1;
    EXPECT_EQ(flatOut.frames.size(), slowed.frames.size());
}

TEST(Determinism, AHeadlessRunIsTheSameFrameByFrameOnASlowBusyMachine) {
    Played plain = play(false);
    Played loaded;
    {
        BusyMachine busy;
        loaded = play(true);
    }
    ASSERT_GT(plain.frames.size(), 300u) << "the scenario plays through the loading screens into the level";
    for (size_t i = 0; i < std::min(plain.frames.size(), loaded.frames.size()); ++i)
        ASSERT_EQ(plain.frames[i], loaded.frames[i]) << "the runs part at frame " << i + 1;
    EXPECT_EQ(plain.frames.size(), loaded.frames.size());
}

}  // namespace
