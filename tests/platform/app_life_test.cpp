// The app's life on a device, as the runtime answers it: the pause hook in scene order, game time that
// stands still in the background and comes back as it was found, sound paused, the saved data on disk,
// and the low-memory warning dropping what can be made again.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/prefs.h"
#include "platform/world.h"
#include "scenario_fixture.h"
#include "support/temp_folder.h"

namespace {

// Drives a world through background, foreground and low-memory calls and checks what hooks, clock,
// audio and saved data show afterwards. Components write what they saw into the vector behind this
// pointer, while counting back ends, owned by the world, record what the runtime asks of them. The
// fixture lends its own vector for the span of one test, so Pausable, which does not check for
// null, belongs in fixture tests. The last two tests use a SQLite file on disk and a scripted
// scenario instead.
std::vector<std::string>* gCalls = nullptr;

// Records its hooks, with the time scale it saw.
class Pausable : public rt::Component {
    RT_CLASS(Pausable)
public:
    static void describe(rt::Describer<Pausable>& d) { d.base<rt::Component>(); }
    std::string label = "p";
    float pauseTo = -1;  // a level's answer: its own pause scale as it goes away
    bool throws = false;
    void onApplicationPause(bool paused) override {
        gCalls->push_back(label + (paused ? ".pause@" : ".resume@") +
                          std::to_string(world().clock().timeScale()));
        if (throws) throw std::runtime_error("broken hook");
        if (paused && pauseTo >= 0) world().clock().setTimeScale(pauseTo);
    }
    void onLowMemory() override { gCalls->push_back(label + ".lowMemory"); }
};

// Overrides no hook of the app's life: never called for it.
class Bystander : public rt::Component {
    RT_CLASS(Bystander)
public:
    static void describe(rt::Describer<Bystander>& d) { d.base<rt::Component>(); }
};

// Saves as the app goes, as a level might.
class Saver : public rt::Component {
    RT_CLASS(Saver)
public:
    static void describe(rt::Describer<Saver>& d) { d.base<rt::Component>(); }
    void onApplicationPause(bool paused) override {
        if (paused) world().prefs().setInt("Level", 7);
    }
};

// Keeps each setPaused call in order, not just the last state, so a repeated or missing call shows
// up in the comparison.
class CountingAudio final : public rt::AudioBackend {
public:
    void play(rt::AudioSource&) override {}
    void stop(rt::AudioSource&) override {}
    void playOneShot(rt::AudioSource&, const rt::AudioClip&, float) override {}
    void setListenerVolume(float) override {}
    void update() override {}
    void forget(rt::AudioSource&) override {}
    void setPaused(bool paused) override { pauses.push_back(paused); }
    void dropUnused() override { ++drops; }
    std::vector<bool> pauses;
    int drops = 0;
};

class CountingPrefs final : public rt::Prefs {
public:
    int getInt(std::string_view, int fallback) const override { return fallback; }
    float getFloat(std::string_view, float fallback) const override { return fallback; }
    std::string getString(std::string_view, std::string_view fallback) const override {
        return std::string(fallback);
    }
    void setInt(std::string_view, int) override {}
    void setFloat(std::string_view, float) override {}
    void setString(std::string_view, std::string_view) override {}
    bool hasKey(std::string_view) const override { return false; }
    std::vector<std::pair<std::string, rt::Value>> entries() const override { return {}; }
    bool sync() override {
        ++syncs;
        return works;
    }
    int syncs = 0;
    bool works = true;
};

// The raw pointers are taken before the moves, as a and p are empty afterwards. Ownership goes
// with the options, so the caller's pointers are good only while the world keeps these back ends.
rt::WorldOptions countingWorld(CountingAudio*& audio, CountingPrefs*& prefs) {
    rt::WorldOptions options;
    auto a = std::make_unique<CountingAudio>();
    auto p = std::make_unique<CountingPrefs>();
    audio = a.get();
    prefs = p.get();
    options.audio = std::move(a);
    options.prefs = std::move(p);
    return options;
}

class AppLifeTest : public ::testing::Test {
protected:
    AppLifeTest() : world(countingWorld(audio, prefs)) {}
    void SetUp() override { gCalls = &calls; }
    void TearDown() override { gCalls = nullptr; }
    Pausable& pausable(const char* label, rt::SceneObject* parent = nullptr) {
        auto& p = world.createObject(label, parent).addComponent<Pausable>();
        p.label = label;
        return p;
    }
    void frame() { world.tick(1.0f / 60); }

    std::vector<std::string> calls;
    // Members are initialised in this order: both pointers become null first, then building the
    // world fills them through countingWorld. Declared after world, their null initialisers would
    // wipe what it stored.
    CountingAudio* audio = nullptr;
    CountingPrefs* prefs = nullptr;
    rt::World world;
    rt::Application& app = world.application();
};

TEST_F(AppLifeTest, ThePauseHookReachesStartedActiveEnabledComponentsInSceneOrder) {
    pausable("a");
    pausable("off").setEnabled(false);
    rt::SceneObject& hidden = world.createObject("hidden");
    hidden.setActive(false);
    pausable("under-hidden", &hidden);
    world.createObject("bystander").addComponent<Bystander>();
    pausable("b");
    frame();
    pausable("new");  // made between frames: it has not started yet

    app.enterBackground();
    app.enterBackground();  // already there: nothing more
    EXPECT_EQ(calls, (std::vector<std::string>{"a.pause@1.000000", "b.pause@1.000000"}));
    calls.clear();
    // This frame runs in the background, at scale 0, and still starts the newcomer, which is why
    // it hears a resume without ever having heard a pause.
    frame();
    app.enterForeground();
    app.enterForeground();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a.resume@1.000000", "b.resume@1.000000", "new.resume@1.000000"}))
        << "the hook sees the time scale restored; the newcomer has started since";
}

TEST_F(AppLifeTest, GameTimeStandsStillInTheBackgroundAndComesBackAsItWasFound) {
    struct Case {
        const char* what;
        float found;
        float pauseTo;  // what the scene's own hook does as the app goes; -1 nothing
        float after;
    };
    const Case cases[] = {
        {"a menu", 1, -1, 1},
        {"the consent panel holds time at 0", 0, -1, 0},
        {"a level pauses itself as it goes", 1, 0.001f, 0.001f},
        {"slow motion", 0.25f, -1, 0.25f},
    };
    Pausable& scene = pausable("scene");
    frame();
    for (const Case& c : cases) {
        world.clock().setTimeScale(c.found);
        // One component serves all the cases, so -1 has to be set again: otherwise the 0.001 of
        // the third case would still be its answer in the fourth.
        scene.pauseTo = c.pauseTo;
        // The third case traced: the hook finds 1 and sets 0.001, the runtime then stops the clock
        // at 0, and the foreground brings back 0.001 rather than 1. The scale to restore is thus
        // the one in force after the hooks.
        app.enterBackground();
        EXPECT_EQ(world.clock().timeScale(), 0) << c.what;
        double before = world.clock().time();
        for (int i = 0; i < 60; ++i) frame();
        EXPECT_EQ(world.clock().time(), before) << c.what << ": no game time passes";
        app.enterForeground();
        EXPECT_FLOAT_EQ(world.clock().timeScale(), c.after) << c.what;
    }
}

TEST_F(AppLifeTest, SoundPausesAndTheSavedDataIsSynced) {
    pausable("a");
    frame();
    app.enterBackground();
    EXPECT_TRUE(world.audio().paused());
    EXPECT_EQ(audio->pauses, std::vector<bool>{true});
    EXPECT_EQ(prefs->syncs, 1);
    EXPECT_TRUE(world.log().contains(rt::LogLevel::Info, "saved data synced"));
    // A sound card that arrives meanwhile (the window opening) starts out paused too.
    auto card = std::make_unique<CountingAudio>();
    CountingAudio* second = card.get();
    // The world owns the new back end from here and may have let go of the first, so the rest of
    // the test reads second and no longer audio.
    world.audio().setBackend(std::move(card));
    EXPECT_EQ(second->pauses, std::vector<bool>{true});
    app.enterForeground();
    EXPECT_FALSE(world.audio().paused());
    EXPECT_EQ(second->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(prefs->syncs, 1);

    prefs->works = false;
    app.enterBackground();
    EXPECT_TRUE(world.log().contains(rt::LogLevel::Info, "saved data could not be synced"));
}

TEST_F(AppLifeTest, AHookThatFailsIsReportedAndTheOthersStillRun) {
    pausable("a").throws = true;
    pausable("b");
    frame();
    app.enterBackground();
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_TRUE(world.log().contains(rt::LogLevel::Error, "Pausable.onApplicationPause: broken hook"));
    // The steps after the hooks, stopping time and syncing, are done despite the exception.
    EXPECT_EQ(world.clock().timeScale(), 0);
    EXPECT_EQ(prefs->syncs, 1);
}

TEST_F(AppLifeTest, LowMemoryDropsModelsNobodyHoldsAndTellsListenersAndComponents) {
    rt::MeshPtr held = world.meshAssets().get("car");
    // The pointer returned by get dies with this statement, so from here only the asset cache can
    // keep the tree alive.
    std::weak_ptr<rt::Mesh> unheld = world.meshAssets().get("tree");
    ASSERT_FALSE(held->vertices.empty());
    pausable("a");
    frame();
    int heard = 0;
    int listener = app.addLowMemoryListener([&] { ++heard; });
    int gone = app.addLowMemoryListener([&] { ADD_FAILURE() << "a removed listener was called"; });
    app.removeLowMemoryListener(gone);

    app.lowMemory();
    EXPECT_EQ(app.lowMemoryWarnings(), 1);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(audio->drops, 1);
    EXPECT_EQ(calls, std::vector<std::string>{"a.lowMemory"});
    // Comparing pointers shows it is the same mesh, not an equal one read again.
    EXPECT_EQ(world.meshAssets().get("car"), held) << "a model in use stays";
    EXPECT_TRUE(unheld.expired()) << "a model nobody holds went";
    EXPECT_FALSE(world.meshAssets().get("tree")->vertices.empty()) << "and is read again from its file";
    // The lambda holds a reference to the local heard, while the application lives on in the
    // fixture past the end of this body.
    app.removeLowMemoryListener(listener);
}

TEST(AppLifeSaves, GoingToTheBackgroundPutsTheSavedDataIntoTheFileItself) {
    test_support::TempFolder folder;
    std::string path = folder / "prefs.db";
    rt::Log log;
    {
        rt::WorldOptions options;
        options.prefs = rt::openSqlitePrefs(path, log);
        ASSERT_TRUE(options.prefs);
        rt::World world(std::move(options));
        world.createObject("Level").addComponent<Saver>();
        // Saver needs a frame to have started before the app goes, or its hook is not called and
        // Level stays unsaved.
        world.tick(1.0f / 60);
        world.prefs().setInt("TotalEarning", 1200);
        world.prefs().setString("Vehicle", "2");
        // SQLite's write-ahead log takes new commits first, and a checkpoint copies them to the
        // database file. A size of 0 afterwards means the log was truncated as well. file_size
        // throws when the file is absent, so both checks need the log file to exist.
        ASSERT_GT(std::filesystem::file_size(path + "-wal"), 0u) << "the writes are in the log so far";
        world.application().enterBackground();
        EXPECT_EQ(std::filesystem::file_size(path + "-wal"), 0u)
            << "and now in the file, on the disk, with what the hook saved as the app went";
        // Written after the sync, this must survive the closing at the end of the block: the
        // reopened file has to say 1300, not the 1200 synced before.
        world.prefs().setInt("TotalEarning", 1300);
    }
    auto reopened = rt::openSqlitePrefs(path, log);
    EXPECT_EQ(reopened->getInt("TotalEarning"), 1300);
    EXPECT_EQ(reopened->getString("Vehicle"), "2");
    EXPECT_EQ(reopened->getInt("Level"), 7);
}

TEST(AppLifeScenario, BackgroundForegroundLowMemoryAndTiltPlayTheDevice) {
    // The script's "run 2" in the background is twice the second the probe needs, yet ready stays
    // false; "run 1" after the return is then enough.
    fixture::FixtureWorld f;
    // The probe gets ready after one second of game time, which does not pass in the background.
    fixture::Played p = fixture::play(f.world,
                                      "start\n"
                                      "expect not background\n"
                                      "background\n"
                                      "expect background\n"
                                      "expect audio paused\n"
                                      "expect timescale 0\n"
                                      "run 2\n"
                                      "expect Probe.ready false\n"
                                      "foreground\n"
                                      "expect not background\n"
                                      "expect not audio paused\n"
                                      "expect timescale 1\n"
                                      "run 1\n"
                                      "expect Probe.ready true\n"
                                      "low-memory\n"
                                      "expect log \"Low memory\"\n"
                                      "tilt -12.5\n");
    EXPECT_EQ(p.failures, std::vector<std::string>{});
    EXPECT_EQ(p.exitCode, 0);
    EXPECT_EQ(f.world.application().lowMemoryWarnings(), 1);
    EXPECT_EQ(f.world.input().tilt(), -12.5f);

    // The same world goes on, in the foreground since the first script. Both expectations are
    // wrong here, and two failures with their own line numbers show that a script runs on after a
    // failed expect.
    p = fixture::play(f.world, "expect background\nexpect audio paused\n");
    EXPECT_EQ(p.failures,
              (std::vector<std::string>{"test.scenario:1: expected background, found in the foreground",
                                        "test.scenario:2: expected audio paused, found audio playing"}));
}

}  // namespace
