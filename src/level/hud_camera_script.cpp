/*
 * Runs a level from its first frame to its result: it picks the ambulance, counts the seconds
 * down, and turns the first arrival, time-out or crash into stored values and a load of the result
 * screen. awake has to come before start, because start chooses the objective and the tutorial by
 * the levelpref that awake reads. Each update first judges the time left and shows it, then takes
 * the frame's time off. endPosition and gameOver come in as flags and are cleared once read.
 * Pausing is handed to pausePanel, whose pause sets isPause here and so stops the countdown.
 */
#include "level/hud_camera_script.h"

#include <cmath>

#include "ads/ads_loader.h"
#include "level/hud_pause_panel.h"
#include "menus/menu_actions.h"
#include "platform/drive/vehicle_sounds.h"
#include "platform/world.h"
#include "progress/keys.h"
#include "progress/scene_names.h"
#include "tutorial/bubble_pulses.h"
#include "tutorial/typing.h"

namespace game {

namespace {

// Seconds per stored "Level", from 0 (the free drive of the mode screen) to 20.
constexpr float kTimeLimits[] = {160, 200, 200, 200, 160, 170, 170, 200, 200, 110, 230,
                                 210, 250, 240, 270, 260, 290, 260, 310, 260, 340};
constexpr float kObjectiveDelay = 1;

}  // namespace

// Refers to the HUD whose awake ran last.
rt::Ref<HudCameraScript> HudCameraScript::instance;

void HudCameraScript::describe(rt::Describer<HudCameraScript>& d) {
    d.base<rt::Component>()
        .field("instance", &HudCameraScript::instance)
        .field("timeText", &HudCameraScript::timeText)
        .field("objectiveText", &HudCameraScript::objectiveText)
        .field("pauseMenu", &HudCameraScript::pauseMenu)
        .field("exitPanel", &HudCameraScript::exitPanel)
        .field("allSounds", &HudCameraScript::allSounds)
        .field("vehicle", &HudCameraScript::vehicle)
        .field("loading", &HudCameraScript::loading)
        .field("ambAlarm", &HudCameraScript::ambAlarm)
        .field("tutorial", &HudCameraScript::tutorial)
        .field("mainControl", &HudCameraScript::mainControl)
        .field("isPause", &HudCameraScript::isPause)
        .field("gameOver", &HudCameraScript::gameOver)
        .field("endPosition", &HudCameraScript::endPosition)
        .field("mytime", &HudCameraScript::mytime)
        .field("earning", &HudCameraScript::earning)
        .field("click", &HudCameraScript::click)
        .field("vehicles", &HudCameraScript::vehicles)
        .field("message", &HudCameraScript::message)
        .field("source", &HudCameraScript::source)
        .field("timeWarning", &HudCameraScript::timeWarning)
        .field("isSiren", &HudCameraScript::isSiren)
        .field("levelpref", &HudCameraScript::levelpref)
        .field("GameStart", &HudCameraScript::GameStart)
        .field("pausePanel", &HudCameraScript::pausePanel)
        .property("levelEnded", &HudCameraScript::levelEnded)
        .property("outcome", &HudCameraScript::outcomeName)
        .method("pauseFunction", &HudCameraScript::pauseFunction)
        .method("ResumeFun", &HudCameraScript::ResumeFun)
        .method("MenuFun", &HudCameraScript::MenuFun)
        .method("RestartFun", &HudCameraScript::RestartFun)
        .method("Yes", &HudCameraScript::Yes)
        .method("No", &HudCameraScript::No)
        .method("ShowbannerAd", &HudCameraScript::ShowbannerAd)
        .method("setLevelValues", &HudCameraScript::setLevelValues)
        .method("gameCalculation", &HudCameraScript::gameCalculation)
        .method("PlayClick", &HudCameraScript::PlayClick);
}

float HudCameraScript::timeLimit(int level) {
    // The table has 21 entries, so index 0 and index kLevels are both valid: level 9 gives 110 and
    // level 20 gives 340.
    return level >= 0 && level <= kLevels ? kTimeLimits[level] : 0;
}

std::string HudCameraScript::clockText(float seconds) {
    // The frame that runs out the clock may take it just below zero; the clock shows zero then.
    long whole = std::max(std::lround(seconds), 0L);
    // The digits are plain seconds, not minutes: 95 becomes "0095" and then "00:95". Padding to
    // four digits also keeps the position of the colon, two from the end, inside the string.
    std::string digits = std::to_string(whole);
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    digits.insert(digits.size() - 2, ":");
    return digits;
}

int HudCameraScript::earningFor(float t, int previous) {
    // The time is fractional and the bands have gaps, so 129.5 keeps the previous value: counting
    // down from 130 it is still 150, and 120 starts at 129. Below 5 seconds the last value stands,
    // normally 90. Level 9 starts at 110 seconds and therefore in the 120 band.
    if (t >= 130 && t <= 340) return 150;
    if (t >= 60 && t <= 129) return 120;
    if (t >= 5 && t <= 59) return 90;
    return previous;
}

void HudCameraScript::awake() {
    GameStart = false;
    instance = this;
    // Read once here and kept, so the objective, the tutorial choice and the log lines all speak
    // of the same level.
    levelpref = world().prefs().getInt(key::kLevel);
    int v = world().prefs().getInt(key::kVehicle);
    if (vehicles.empty()) {
        log().error("HudCameraScript: the level has no ambulances");
        return;
    }
    if (v < 0 || v >= static_cast<int>(vehicles.size())) {
        // Without an ambulance nothing would carry the tag "Player": the level could not be played.
        log().error("HudCameraScript: the stored vehicle " + std::to_string(v) + " is not one of the " +
                    std::to_string(vehicles.size()) + " ambulances; the first one drives");
        v = 0;
    }
    // The index is within the list by now: an empty list has returned above and a stored number
    // out of range has become 0.
    vehicle = vehicles[v];
    vehicle->setActive(true);
}

void HudCameraScript::start() {
    allSounds = world().find(rt::VehicleSounds::kObjectName);
    // Level 0 has no objective. Levels count from 1 and the texts from 0, so level 1 types
    // message[0]; a list that is too short is logged instead of being read past its end.
    if (levelpref >= 1 && levelpref <= kLevels) {
        auto* typing = objectiveText->getComponent<Typing>();
        RT_CHECK(typing, "HudCameraScript.objectiveText carries no Typing");
        if (levelpref <= static_cast<int>(message.size()))
            typing->Typer(message[levelpref - 1], kObjectiveDelay);
        else
            log().error("HudCameraScript: no objective text for level " + std::to_string(levelpref));
    }
    // A pause slows the world's clock, so the level sets full speed itself, whatever scale was in
    // force before.
    world().clock().setTimeScale(1);
    // The tutorial runs on level 1 until the stored kOn is 1. In every other case the driving
    // controls come up at once and the banner follows after kBannerDelay; during the tutorial the
    // banner is hidden and none is scheduled here.
    if (levelpref != 1 || world().prefs().getInt(key::kOn) == 1) {
        invoke(&HudCameraScript::ShowbannerAd, kBannerDelay);
        tutorial->setActive(false);
        mainControl->setActive(true);
        isSiren = true;
    } else {
        if (AdsLoader* ads = menu::ads(*this)) ads->HideBanner();
        tutorial->setActive(true);
        mainControl->setActive(false);
    }
    // Has to be done before the first update: a mytime still at 0 would count as a time-out there.
    setLevelValues();
}

void HudCameraScript::setLevelValues() {
    int level = world().prefs().getInt(key::kLevel);
    // A stored level outside 0 to 20 leaves mytime as it was, rather than taking the 0 that
    // timeLimit would return and ending the level at once.
    if (level >= 0 && level <= kLevels) mytime = timeLimit(level);
}

void HudCameraScript::update() {
    // Judged before the frame's time is taken off, so the outcome and the clock text use the same
    // mytime. With 0.01 s left and a frame of 0.02 s, this frame still runs and the next one finds
    // -0.01 and ends the level.
    gameCalculation();
    timeText->text = clockText(mytime);
    if (world().input().backDown()) pausePanel->backKey();
    // Time stands still until GameStart is set, which awake clears, and while isPause is set.
    if (GameStart && !isPause) mytime -= world().clock().deltaTime();
}

bool HudCameraScript::recordOutcome(const LevelOutcome& outcome) {
    // The first outcome wins. Callers load the result screen on true, so returning false also
    // prevents a second load request.
    if (outcome_) return false;
    outcome_ = outcome;
    rt::Prefs& prefs = world().prefs();
    prefs.setInt(key::kEarning, outcome.earning);
    // Written before the caller asks for the result screen, which reads these keys.
    prefs.setInt(key::kTime, outcome.secondsLeft);
    prefs.setString(key::kGameOver, outcome.outcome);
    log().info("Level " + std::to_string(levelpref) + " ended: " + std::string(outcome.outcome) + ", " +
               std::to_string(outcome.secondsLeft) + " s left, " + std::to_string(outcome.earning) + " xp");
    return true;
}

void HudCameraScript::resultScreen() {
    world().scenes().loadInBackground(scene::kGameOver);
}

void HudCameraScript::gameCalculation() {
    // From 11 seconds down this runs again in each frame; it sets the same states, so repeating it
    // changes nothing. Nothing here switches the warning off again.
    if (mytime <= kWarningSeconds) {
        timeWarning->object().setActive(true);
        timeText->color = rt::Color::red();
        if (auto* pulse = timeText->getComponent<bubbleEffect>()) pulse->setEnabled(true);
    }
    // One level end reaches the result screen once: the bay keeps calling, the time-out stays true and a
    // crash is signalled twice, but only the first outcome is written and asks for "Game Over".
    auto hideBanner = [&] {
        if (AdsLoader* ads = menu::ads(*this)) ads->HideBanner();
    };
    // The order of the three checks settles ties: arriving in the frame in which the clock runs
    // out or a crash is signalled counts as completed, and a time-out goes before a crash.
    if (endPosition) {
        // Asked before recordOutcome, since levelEnded() is true from then on and the banner would
        // stay up.
        if (!levelEnded()) hideBanner();
        // The fraction is dropped, so 57.9 s left is stored as 57. The earning is the one worked
        // out at the end of the previous call.
        if (recordOutcome({outcome::kLevelComplete, static_cast<int>(std::trunc(mytime)), earning}))
            resultScreen();
        endPosition = false;
    }
    // The condition stays true once the time is up, so levelEnded() keeps the banner call from
    // being repeated each frame.
    if (mytime <= 0 && !levelEnded()) {
        hideBanner();
        if (recordOutcome({outcome::kTimeUp, 0, 0})) resultScreen();
    }
    if (gameOver) {
        if (!levelEnded()) hideBanner();
        if (recordOutcome({outcome::kCrash, 0, 0})) resultScreen();
        // Cleared even if an outcome already stood, so a late signal does not linger.
        gameOver = false;
    }
    // Worked out last, for the next call. It may still change after the level has ended, but the
    // recorded outcome holds its own copy.
    earning = earningFor(mytime, earning);
}

void HudCameraScript::pauseFunction() {
    pausePanel->pauseFunction();
}

void HudCameraScript::ResumeFun() {
    pausePanel->ResumeFun();
}

void HudCameraScript::MenuFun() {
    pausePanel->MenuFun();
}

void HudCameraScript::RestartFun() {
    pausePanel->RestartFun();
}

void HudCameraScript::Yes() {
    pausePanel->Yes();
}

void HudCameraScript::No() {
    pausePanel->No();
}

void HudCameraScript::ShowbannerAd() {
    if (AdsLoader* ads = menu::ads(*this)) ads->ShowBanner_Top();
}

void HudCameraScript::PlayClick() {
    source->playOneShot(click, 1);
}

}  // namespace game
