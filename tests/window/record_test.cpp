// A play at the window writes itself down: a short drive, its keys and fingers pushed as SDL events at
// chosen frames, is recorded by --record's loop; the file, played headless, goes through the same
// world frame for frame and ends where the drive ended.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/options.h"
#include "app/record.h"
#include "app/window_factory.h"
#include "content/catalogue.h"
#include "platform/drive/vehicle_controller.h"
#include "platform/driver.h"
#include "platform/presenter.h"
#include "platform/scenario/commands.h"
#include "platform/scenario/positions.h"
#include "platform/scenario/script.h"
#include "platform/scenario/session.h"
#include "platform/world.h"
#include "support/temp_folder.h"
#include "window_fixture.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr uint64_t kFrames = 450;

void addContent(rt::World& world) {
    content::addScenes(world.scenes());
    content::registerClasses(world.classes());
    content::declareNames(world.names());
}

// The window, with a player's hand on it: before each frame's events are read, the events of that frame
// go into SDL's queue, as the system would put them there. It keeps every frame's digest, read as the
// next one begins.
class PlayerAtTheWindow final : public rt::Presenter {
public:
    PlayerAtTheWindow(rt::Presenter& window, std::function<void(uint64_t frame)> hand)
        : window_(window), hand_(std::move(hand)) {}
    bool pumpEvents(rt::World& world) override {
        if (frame_ > 0) digests.push_back(rt::scenario::positionDigest(world));
        hand_(++frame_);
        return window_.pumpEvents(world);
    }
    void present(rt::World& world) override { window_.present(world); }
    bool screenshot(rt::World& world, const std::string& path, std::string& error) override {
        return window_.screenshot(world, path, error);
    }
    std::vector<uint64_t> digests;

private:
    rt::Presenter& window_;
    std::function<void(uint64_t)> hand_;
    uint64_t frame_ = 0;
};

// A finger on the touch screen, at pixels of the 1280 x 720 screen (SDL gives touches from 0 to 1).
void pushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x / kWidth;
    e.tfinger.y = y / kHeight;
    SDL_PushEvent(&e);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The exit code, then what the run printed.
std::string goldenhour(std::vector<std::string> args) {
    args.insert(args.begin(), "goldenhour");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    int code = app::runApp(static_cast<int>(argv.size()), argv.data(), out, err);
    return std::to_string(code) + " " + out.str() + err.str();
}

struct Replayed {
    std::vector<uint64_t> digests;
    int exitCode = -1;
    std::string out;
};

// The file as `goldenhour --headless --script` plays it, with every frame's digest kept.
Replayed replay(const std::string& path) {
    rt::World world;
    addContent(world);
    rt::scenario::CommandSet commands = rt::scenario::CommandSet::standard();
    content::addScenarioCommands(commands);
    rt::scenario::ParseResult parsed = rt::scenario::parseScript(path, readFile(path), commands, world);
    EXPECT_EQ(parsed.errors, std::vector<std::string>{});
    Replayed r;
    rt::Driver driver(world);
    driver.setFrameObserver([&] { r.digests.push_back(rt::scenario::positionDigest(world)); });
    std::ostringstream out;
    rt::scenario::Session session(world, driver, nullptr, &out);
    rt::scenario::runScript(parsed.script, session);
    r.exitCode = rt::scenario::exitCode(session);
    r.out = out.str();
    return r;
}

// The drive at the window, as --record plays it; the frames' digests and where the ambulance went.
struct Recorded {
    std::vector<uint64_t> digests;
    float driven = 0;  // metres
};

Recorded recordADrive(const app::Options& options) {
    Recorded r;
    rt::World world(rt::WorldOptions{.seed = options.seed});
    addContent(world);
    world.device().setScreenSize(kWidth, kHeight);
    world.prefs().setInt("PrivacyPanel", 1);
    world.prefs().setInt("Level", 2);
    world.prefs().setInt("On", 1);
    world.prefs().setFloat("Sound", 0.75f);
    std::string error;
    std::unique_ptr<rt::Presenter> window = openGameWindow(world, options, error);
    EXPECT_TRUE(window) << error;
    if (!window) return r;

    rt::Vec3 startedAt;
    PlayerAtTheWindow player(*window, [&](uint64_t frame) {
        if (frame == 360) startedAt = world.findObjectOfType<rt::VehicleController>()->object().position();
        if (frame == 360) windowtest::pushKey(SDL_KEYDOWN, SDLK_UP);  // the accelerator, from the keyboard
        if (frame == 380) pushFinger(SDL_FINGERDOWN, 7, 110, 610);    // a thumb on the left button
        if (frame == 392) pushFinger(SDL_FINGERMOTION, 7, 112.5f, 611.25f);
        if (frame == 410) pushFinger(SDL_FINGERUP, 7, 112.5f, 611.25f);
        if (frame == 412) {  // the camera button, down and up before one frame
            windowtest::pushKey(SDL_KEYDOWN, SDLK_c);
            windowtest::pushKey(SDL_KEYUP, SDLK_c);
        }
        if (frame == 430) windowtest::pushKey(SDL_KEYUP, SDLK_UP);
    });
    rt::Driver driver(world, &player);
    // What the window draws is the rest of this suite's subject; here it is what the window reads, and a
    // software renderer draws the city a few times a second.
    driver.setShowingFrames(false);
    std::ostringstream err;
    EXPECT_EQ(app::recordGame(driver, options, err), app::kExitDone) << err.str();
    player.digests.push_back(rt::scenario::positionDigest(world));
    r.driven = rt::distance(world.findObjectOfType<rt::VehicleController>()->object().position(), startedAt);
    r.digests = std::move(player.digests);
    return r;
}

TEST(Record, ADriveAtTheWindowReplaysHeadlessFrameForFrame) {
    if (!windowtest::haveDisplay()) GTEST_SKIP() << "needs a display: run under xvfb-run";
    test_support::TempFolder dir;
    app::Options options;
    options.record = dir / "drive.scenario";
    options.scene = "GamePlay";
    options.seed = 7;
    options.frames = kFrames;
    options.gles = windowtest::testApi() == rt::GlApi::Es;
    // The game's static instances are one world's at a time: the play's world ends before the replay's.
    Recorded played = recordADrive(options);
    EXPECT_GT(played.driven, 1.0f) << "the ambulance drove";
    ASSERT_EQ(played.digests.size(), kFrames);

    const std::string script = readFile(options.record);
    for (const char* line :
         {"seed 7\n", "screen 1280 720\n", "ad-close player\n", "set int Level 2\n", "set float Sound 0.75\n",
          "start \"GamePlay\"\nexpect scene \"GamePlay\"\n", "frame 359\nkey-down up\n",
          "frame 379\nfinger-down 110 610 finger 1\n", "frame 391\nfinger-move 112.5 611.25 finger 1\n",
          "frame 409\nfinger-up 112.5 611.25 finger 1\n", "frame 411\nkey-down camera\nkey-up camera\n",
          "frame 429\nkey-up up\n", "frame 450\nexpect positions "})
        EXPECT_NE(script.find(line), std::string::npos) << line << " in\n" << script;

    Replayed again = replay(options.record);
    EXPECT_EQ(again.exitCode, 0) << again.out;
    ASSERT_EQ(again.digests.size(), played.digests.size());
    for (size_t i = 0; i < again.digests.size(); ++i)
        ASSERT_EQ(again.digests[i], played.digests[i]) << "the replay parts from the play at frame " << i + 1;

    // The command line replays it too, and its last check can fail: another seed, other traffic.
    EXPECT_EQ(goldenhour({"--headless", "--script", options.record, "--data-dir", dir / "replay"}),
              "0 10 passed, 0 failed\n");
    std::string reseeded = script;
    reseeded.replace(reseeded.find("seed 7\n"), 7, "seed 8\n");
    std::ofstream(dir / "reseeded.scenario") << reseeded;
    Replayed other = replay(dir / "reseeded.scenario");
    EXPECT_EQ(other.exitCode, 1);
    EXPECT_NE(other.out.find(": expected positions "), std::string::npos) << other.out;
}

// The command line's own recording: a new file that replays headless.
TEST(Record, TheCommandLineRecordsAPlayIntoANewFile) {
    if (!windowtest::haveDisplay()) GTEST_SKIP() << "needs a display: run under xvfb-run";
    test_support::TempFolder dir;
    const std::string file = dir / "menu.scenario";
    EXPECT_EQ(goldenhour({"--record", file, "--frames", "90", "--safe-area", "96,0,96,40", "--data-dir",
                          dir / "played"}),
              "0 ");
    const std::string script = readFile(file);
    EXPECT_EQ(script.rfind(
                  "# A play recorded at the window. Replay it with\n#   goldenhour --headless --script \"" +
                      file + "\" --data-dir NEW_FOLDER\n",
                  0),
              0u)
        << script;
    EXPECT_NE(script.find("start \"Startup\"\nexpect scene \"Startup\"\n"), std::string::npos) << script;
    EXPECT_NE(script.find("\nsafe-area 96 0 96 40\n"), std::string::npos) << script;
    EXPECT_EQ(goldenhour({"--headless", "--script", file, "--data-dir", dir / "replayed"}),
              "0 4 passed, 0 failed\n");
}

}  // namespace
