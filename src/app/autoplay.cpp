/*
 * Plays the campaign by looking at the current scene and choosing a tap for it, one frame at a
 * time. playAutoplay owns the loop: Campaign::act taps, which plays a frame of its own, or leaves
 * the frame to Driver::tick, or sets the exit code that ends the run. The level to play and the
 * outcome of the last one come from the prefs, so the campaign holds no copy of the progress. Its
 * per-scene flags are reset when the scene name changes, while the result and failure counts last
 * for the run.
 */
#include "app/autoplay.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <string>

#include "app/options.h"
#include "level/autopilot.h"
#include "level/hud_camera_script.h"
#include "menus/level_selection.h"
#include "platform/driver.h"
#include "platform/world.h"
#include "progress/keys.h"
#include "progress/scene_names.h"
#include "startup/loading_manager.h"

namespace app {

namespace {

// Levels count from 1, so the number of levels is also the number of the last one.
constexpr int kLastLevel = game::HudCameraScript::kLevels;

void sayComplete(std::ostream& out) {
    out << "The campaign is complete: all " << kLastLevel << " levels." << std::endl;
}

constexpr double kStuckSeconds = 900;  // in one scene without moving on: something is wrong
// The tutorial's indicators, in the order it shows them.
constexpr const char* kTutorialTaps[] = {
    "hideMapCountIndicator", "hidePauseCountIndicator", "hideTimeIndicator", "hideRaceIndicator",
    "hideBrakeIndicator",    "hideLeftIndicator",       "hideRightIndicator"};

class Campaign {
public:
    Campaign(rt::Driver& driver, std::optional<int> levels, std::ostream& out, std::ostream& err)
        : driver_(driver), world_(driver.world()), levels_(levels), out_(out), err_(err) {}

    // What to do before the next frame: nothing yet (false), a tap that played its frame (true), or the
    // end of the campaign with its exit code.
    bool act(std::optional<int>& exitCode);

private:
    // Looks for the control before pressing it, so callers can chain taps with || in order of
    // preference and the first one that works wins.
    bool tap(const char* className, const char* method, std::optional<rt::Value> argument = std::nullopt) {
        // A tap that plays no frame (the window closed) is no tap: the loop then ticks and finds out.
        return driver_.findTappable(className, method, argument) &&
               driver_.tapMethod(className, method, argument);
    }
    int stored(std::string_view key) { return world_.prefs().getInt(key); }
    bool loading();
    bool inStartup();
    bool inMenus();
    bool inLevelSelection();
    bool inLevel();
    bool onResult(std::optional<int>& exitCode);

    rt::Driver& driver_;
    rt::World& world_;
    // Empty means no limit on the results.
    std::optional<int> levels_;
    std::ostream& out_;
    std::ostream& err_;
    std::string scene_;
    // The driver's frame count on entering scene_; the stuck limit is measured from here.
    uint64_t enteredAt_ = 0;
    // Keeps one result screen, which lasts many frames, from being printed and counted more than
    // once.
    bool resultSeen_ = false;
    bool pilotOn_ = false;
    int results_ = 0;
    // Failed results by level number, kept for the whole run; a new entry starts at 0.
    std::map<int, int> failures_;
};

bool Campaign::inStartup() {
    return tap("PrivacyWork", "AcceptPrivacy") || tap("Quality", "crosCLK");
}

// The instance may be null, so it is tested before its operation. While this holds, callers try
// SwitchScene alone and leave the screen behind it untouched.
bool Campaign::loading() {
    game::LoadingManager* screen = game::LoadingManager::instance.get();
    return screen && screen->operation;
}

// Also serves the scenes that act does not name.
bool Campaign::inMenus() {
    if (loading()) return tap("LoadingManager", "SwitchScene");
    return tap("MainManager", "OnPrivacyPolicyAccept") || tap("MainManager", "OnPlay") ||
           tap("VehicleSelection", "Play");
}

bool Campaign::inLevelSelection() {
    if (loading()) return tap("LoadingManager", "SwitchScene");
    auto* screen = world_.findObjectOfType<game::LevelSelection>();
    if (!screen) return false;
    // A stored 0 gives level 1, and a value past kLastLevel gives kLastLevel.
    int wanted = std::clamp(stored(game::key::kUnlockedLevel), 1, kLastLevel);
    // Choosing and starting take separate calls: play is pressed once the screen itself shows the
    // wanted level.
    if (screen->levelNumber != wanted) return tap("LevelSelection", "LoadLevel", rt::Value(wanted));
    return tap("LevelSelection", "OnPlay");
}

bool Campaign::inLevel() {
    // As a new player does, one indicator at a time, as each appears.
    game::HudCameraScript* hud = game::HudCameraScript::instance.get();
    // Returns after one tap and scans the list from its start at the next call, so no record of
    // finished steps is needed.
    if (hud && hud->tutorial && hud->tutorial->activeInHierarchy())
        for (const char* step : kTutorialTaps)
            if (tap("Tutorial", step)) return true;
    // The comma keeps both actions under the if: pilotOn_ is set only when a pilot was found, and
    // otherwise the search is repeated at a later frame.
    if (!pilotOn_)
        if (auto* pilot = world_.findObjectOfType<game::Autopilot>(true))
            pilot->setEnabled(true), pilotOn_ = true;
    return false;
}

bool Campaign::onResult(std::optional<int>& exitCode) {
    if (!resultSeen_) {
        resultSeen_ = true;
        int level = stored(game::key::kLevel);
        std::string outcome = world_.prefs().getString(game::key::kGameOver);
        out_ << "Level " << level << ": " << outcome << ", " << stored(game::key::kTime) << " s left, "
             << stored(game::key::kEarning) << " xp" << std::endl;
        ++results_;
        if (outcome == game::outcome::kLevelComplete && level >= kLastLevel) {
            sayComplete(out_);
            exitCode = kExitDone;
            return false;
        }
        // Failures are judged before the --levels limit. If level 7 fails three times under
        // --levels 3, the count reaches 3 here and the run ends with kExitCheckFailed, not
        // kExitDone.
        if (outcome != game::outcome::kLevelComplete && ++failures_[level] >= kTriesPerLevel) {
            err_ << "goldenhour: level " << level << " ended without completing " << kTriesPerLevel
                 << " times; the campaign stops" << std::endl;
            exitCode = kExitCheckFailed;
            return false;
        }
        if (levels_ && results_ >= *levels_) {
            exitCode = kExitDone;
            return false;
        }
    }
    if (loading()) return tap("LoadingManager", "SwitchScene");
    // Read again because the block above runs only on the first call for this screen.
    bool completed = world_.prefs().getString(game::key::kGameOver) == game::outcome::kLevelComplete;
    return completed ? tap("GameOver", "NextBtnFun") : tap("GameOver", "RestartBtnFun");
}

bool Campaign::act(std::optional<int>& exitCode) {
    const std::string& scene = world_.scenes().current();
    if (scene != scene_) {
        scene_ = scene;
        enteredAt_ = driver_.frames();
        resultSeen_ = false;
        pilotOn_ = false;
    }
    // Frames times the fixed step, not clock time: at 1/60 s the limit is 54000 frames, in a
    // real-time run too.
    if (static_cast<double>(driver_.frames() - enteredAt_) * rt::Driver::kFrameSeconds > kStuckSeconds) {
        err_ << "goldenhour: the campaign is stuck in \"" << scene << "\"" << std::endl;
        exitCode = kExitCheckFailed;
        return false;
    }
    if (scene == game::scene::kStartup) return inStartup();
    if (scene == game::scene::kLevelSelection) return inLevelSelection();
    if (scene == game::scene::kGamePlay) return inLevel();
    if (scene == game::scene::kGameOver) return onResult(exitCode);
    return inMenus();
}

}  // namespace

int playAutoplay(rt::Driver& driver, std::optional<int> levels, bool realTime, std::ostream& out,
                 std::ostream& err) {
    rt::World& world = driver.world();
    // Without this check inLevelSelection would clamp the stored value to kLastLevel and play that
    // level again.
    if (world.prefs().getInt(game::key::kUnlockedLevel) > kLastLevel) {
        sayComplete(out);
        return kExitDone;
    }
    Campaign campaign(driver, levels, out, err);
    world.scenes().load(0);
    using Clock = std::chrono::steady_clock;
    constexpr float kLongestStep = 0.1f;
    Clock::time_point last = Clock::now();
    while (true) {
        std::optional<int> exitCode;
        bool tapped = campaign.act(exitCode);
        // Tested before `tapped`, because an ending also returns false.
        if (exitCode) return *exitCode;
        // The tap has already played its frame; a tick here would add a second one.
        if (tapped) continue;
        float step = rt::Driver::kFrameSeconds;
        if (realTime) {
            Clock::time_point now = Clock::now();
            step = std::clamp(std::chrono::duration<float>(now - last).count(), 0.0f, kLongestStep);
            last = now;
        }
        if (!driver.tick(step)) {
            err << "goldenhour: the window was closed before the campaign ended" << std::endl;
            return kExitCheckFailed;
        }
    }
}

}  // namespace app
