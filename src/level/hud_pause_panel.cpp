/*
 * Pauses and resumes the level by switching the HUD's widgets, the sounds, the time scale and the
 * ads together. There are two separate states: the pause menu, entered through pause() and left
 * through ResumeFun, and the exit dialog, opened by backKey and answered by Yes or No. Only the
 * first sets the HUD's isPause and turns the listener volume down, so each state has its own way
 * back.
 */
#include "level/hud_pause_panel.h"

#include "ads/ads_loader.h"
#include "level/hud_camera_script.h"
#include "menus/menu_actions.h"
#include "platform/camera.h"
#include "platform/world.h"
#include "progress/scene_names.h"

namespace game {

void HudPausePanel::describe(rt::Describer<HudPausePanel>& d) {
    d.base<rt::Component>().field("hud", &HudPausePanel::hud);
}

void HudPausePanel::muteMainCamera(bool mute) {
    // Without a main camera, or without an audio source on it, nothing happens.
    if (rt::Camera* main = rt::Camera::main(world()))
        if (auto* audio = main->getComponent<rt::AudioSource>()) audio->mute = mute;
}

void HudPausePanel::backKey() {
    // The dialog leaves isPause false, so a second press repeats these steps instead of resuming.
    if (!hud->isPause) {
        hud->allSounds->setActive(false);
        world().clock().setTimeScale(HudCameraScript::kPausedTimeScale);
        hud->exitPanel->setActive(true);
    } else {
        ResumeFun();
    }
}

void HudPausePanel::pauseFunction() {
    if (AdsLoader* ads = menu::ads(*hud)) {
        ads->HideBanner();
        ads->Third_Ads_Iteration();
    }
    pause();
}

void HudPausePanel::onApplicationPause(bool paused) {
    bool leaving = hud->loading && hud->loading->activeSelf();
    // Nothing is done on coming back, on a level already paused, while the loading screen is up or
    // once an outcome stands.
    if (!paused || hud->isPause || leaving || hud->levelEnded()) return;
    if (AdsLoader* ads = menu::ads(*hud)) ads->HideBanner();
    // The exit dialog may be open, as it does not set isPause; it is closed so that it does not
    // stand together with the pause menu.
    hud->exitPanel->setActive(false);
    pause();
}

void HudPausePanel::pause() {
    hud->ambAlarm->setActive(false);
    hud->allSounds->setActive(false);
    muteMainCamera(true);
    // At 0.001 the game nearly stands still: ten real seconds move it on by a hundredth of a
    // second.
    world().clock().setTimeScale(HudCameraScript::kPausedTimeScale);
    hud->isPause = true;
    hud->pauseMenu->setActive(true);
    world().audio().setListenerVolume(0);
}

void HudPausePanel::ResumeFun() {
    if (AdsLoader* ads = menu::ads(*hud)) ads->ShowBanner();
    // Undoes each step of pause(); a step added there needs its counterpart here.
    world().audio().setListenerVolume(1);
    muteMainCamera(false);
    hud->ambAlarm->setActive(true);
    hud->allSounds->setActive(true);
    hud->isPause = false;
    world().clock().setTimeScale(1);
    hud->pauseMenu->setActive(false);
}

void HudPausePanel::MenuFun() {
    if (AdsLoader* ads = menu::ads(*hud)) {
        ads->HideBanner();
        ads->First_Ads_Iteration();
    }
    // pause() set the listener volume to 0, so it is raised again before the main menu loads.
    world().audio().setListenerVolume(1);
    menu::leaveThroughLoadingScreen(*hud, *hud->loading, scene::kMainMenu);
}

void HudPausePanel::RestartFun() {
    if (AdsLoader* ads = menu::ads(*hud)) {
        ads->HideBanner();
        ads->Second_Ads_Iteration();
    }
    world().clock().setTimeScale(1);
    menu::leaveThroughLoadingScreen(*hud, *hud->loading, scene::kGamePlay);
}

void HudPausePanel::Yes() {
    if (AdsLoader* ads = menu::ads(*hud)) {
        ads->HideBanner();
        ads->First_Ads_Iteration();
    }
    menu::leaveThroughLoadingScreen(*hud, *hud->loading, scene::kMainMenu);
}

void HudPausePanel::No() {
    // Neither the listener volume nor the banner is touched, because backKey changed neither.
    if (rt::Camera::main(world())) muteMainCamera(false);
    hud->ambAlarm->setActive(true);
    hud->isPause = false;
    world().clock().setTimeScale(1);
    hud->allSounds->setActive(true);
    hud->exitPanel->setActive(false);
}

}  // namespace game
