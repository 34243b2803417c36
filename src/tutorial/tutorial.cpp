/*
 * Drives the walk as a chain of taps and delayed calls: `start` shows the first pair, and each
 * hide method switches its indicator off and schedules the next show method. No step counter is
 * kept; the place in the walk lives only in which indicator is active and which call is pending.
 * The last hide method and `OnSkip` share one ending, which closes the overlay, turns the siren on
 * and schedules the banner. The siren calls reach the level through `HudCameraScript::instance`
 * and do nothing more than log when it is missing.
 */
#include "tutorial/tutorial.h"

#include "ads/ads_loader.h"
#include "level/hud_camera_script.h"
#include "menus/menu_actions.h"
#include "platform/audio.h"
#include "platform/scene_object.h"
#include "platform/world.h"
#include "progress/keys.h"

namespace game {

namespace {
constexpr double kStepDelay = 0.2;
constexpr double kBannerDelay = HudCameraScript::kBannerDelay;  // as the level's own banner

void show(rt::SceneObject& element, rt::SceneObject& indicator) {
    element.setActive(true);
    indicator.setActive(true);
}
}  // namespace

// Each string is written apart from its member pointer, so renaming a member leaves its described
// name as it was.
void Tutorial::describe(rt::Describer<Tutorial>& d) {
    d.base<rt::Component>()
        .field("_tutorial", &Tutorial::_tutorial)
        .field("_mainControl", &Tutorial::_mainControl)
        .field("_map", &Tutorial::_map)
        .field("_mapIndicator", &Tutorial::_mapIndicator)
        .field("_pauseBtn", &Tutorial::_pauseBtn)
        .field("_pauseBtnIndicator", &Tutorial::_pauseBtnIndicator)
        .field("_timmer", &Tutorial::_timmer)
        .field("_timmerIndicator", &Tutorial::_timmerIndicator)
        .field("_race", &Tutorial::_race)
        .field("_raceButtonIndicator", &Tutorial::_raceButtonIndicator)
        .field("_brake", &Tutorial::_brake)
        .field("_brakeIndicator", &Tutorial::_brakeIndicator)
        .field("_left", &Tutorial::_left)
        .field("_leftButtonIndicator", &Tutorial::_leftButtonIndicator)
        .field("_right", &Tutorial::_right)
        .field("_rightButtonIndicator", &Tutorial::_rightButtonIndicator)
        .field("_audioSource", &Tutorial::_audioSource)
        .field("skipButton", &Tutorial::skipButton)
        .method("ShowMap", &Tutorial::ShowMap)
        .method("ShowPause", &Tutorial::ShowPause)
        .method("ShowTime", &Tutorial::ShowTime)
        .method("showRaceButton", &Tutorial::showRaceButton)
        .method("ShowBrakeButton", &Tutorial::ShowBrakeButton)
        .method("ShowLeftButton", &Tutorial::ShowLeftButton)
        .method("ShowRightButton", &Tutorial::ShowRightButton)
        .method("hideMapCountIndicator", &Tutorial::hideMapCountIndicator)
        .method("hidePauseCountIndicator", &Tutorial::hidePauseCountIndicator)
        .method("hideTimeIndicator", &Tutorial::hideTimeIndicator)
        .method("hideRaceIndicator", &Tutorial::hideRaceIndicator)
        .method("hideBrakeIndicator", &Tutorial::hideBrakeIndicator)
        .method("hideLeftIndicator", &Tutorial::hideLeftIndicator)
        .method("hideRightIndicator", &Tutorial::hideRightIndicator)
        .method("soundBtn", &Tutorial::soundBtn)
        .method("showbannerAds", &Tutorial::showbannerAds)
        .method("OnSkip", &Tutorial::OnSkip);
}

void Tutorial::start() {
    ShowMap();
}

void Tutorial::ShowMap() {
    show(*_map, *_mapIndicator);
}
void Tutorial::ShowPause() {
    show(*_pauseBtn, *_pauseBtnIndicator);
}
// Unlike the other steps, this one also plays the click as it appears, 0.2 s after the click of
// the tap before it.
void Tutorial::ShowTime() {
    show(*_timmer, *_timmerIndicator);
    soundBtn();
}
void Tutorial::showRaceButton() {
    show(*_race, *_raceButtonIndicator);
}
void Tutorial::ShowBrakeButton() {
    show(*_brake, *_brakeIndicator);
}
void Tutorial::ShowLeftButton() {
    show(*_left, *_leftButtonIndicator);
}
void Tutorial::ShowRightButton() {
    show(*_right, *_rightButtonIndicator);
}

// Only the indicator goes off. The element stays on, so the controls shown so far add up on screen
// as the walk goes on.
void Tutorial::dismiss(rt::SceneObject& indicator, void (Tutorial::*nextStep)()) {
    indicator.setActive(false);
    soundBtn();
    invoke(nextStep, kStepDelay);
}

// The order of the walk is held only by the successor each of these handlers names. To insert a
// step, point its predecessor's handler at it and let its own handler name the old successor.
void Tutorial::hideMapCountIndicator() {
    dismiss(*_mapIndicator, &Tutorial::ShowPause);
}
void Tutorial::hidePauseCountIndicator() {
    dismiss(*_pauseBtnIndicator, &Tutorial::ShowTime);
}
void Tutorial::hideTimeIndicator() {
    dismiss(*_timmerIndicator, &Tutorial::showRaceButton);
}
void Tutorial::hideRaceIndicator() {
    dismiss(*_raceButtonIndicator, &Tutorial::ShowBrakeButton);
}
void Tutorial::hideBrakeIndicator() {
    dismiss(*_brakeIndicator, &Tutorial::ShowLeftButton);
}
void Tutorial::hideLeftIndicator() {
    dismiss(*_leftButtonIndicator, &Tutorial::ShowRightButton);
}

// There is no next step to schedule, so this does not go through `dismiss` but runs the ending
// itself.
void Tutorial::hideRightIndicator() {
    _rightButtonIndicator->setActive(false);
    soundBtn();
    closeOverlay();
    allowSiren();
    switchOnSiren();
    invoke(&Tutorial::showbannerAds, kBannerDelay);
}

// A step that a tap has already scheduled is not cancelled: it still shows, under the closed overlay.
void Tutorial::OnSkip() {
    // `allowSiren` has to come before `switchOnSiren` here too, since the latter stays silent
    // about a missing HUD and counts on the former to have logged it.
    allowSiren();
    closeOverlay();
    invoke(&Tutorial::showbannerAds, kBannerDelay);
    switchOnSiren();
}

void Tutorial::closeOverlay() {
    _tutorial->setActive(false);
    _mainControl->setActive(true);
    world().prefs().setInt(key::kOn, 1);
}

// The instance is looked up again at each call, and each call without a HUD writes one error line.
HudCameraScript* Tutorial::hud() {
    HudCameraScript* hud = HudCameraScript::instance.get();
    if (!hud) log().error("Tutorial: no level HUD; the siren stays off");
    return hud;
}

void Tutorial::allowSiren() {
    if (HudCameraScript* h = hud()) h->isSiren = true;
}

// Reads the instance directly instead of through `hud()`, which would log the same missing HUD a
// second time.
void Tutorial::switchOnSiren() {
    HudCameraScript* h = HudCameraScript::instance.get();
    if (!h) return;  // said by allowSiren
    if (rt::AudioSource* siren = h->source.get())
        siren->object().setActive(true);
    else
        log().error("Tutorial: the HUD has no siren source to switch on");
}

void Tutorial::soundBtn() {
    _audioSource->play();
}

// Without a loader the banner is simply not asked for, and nothing is logged here.
void Tutorial::showbannerAds() {
    if (AdsLoader* ads = menu::ads(*this)) ads->ShowBanner_Top();
}

}  // namespace game
