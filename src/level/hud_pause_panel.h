// HudPausePanel: the level HUD's pause menu and the back key's exit dialog, with what they do to sound,
// time and ads. The widgets and the pause flag stay the HUD's own fields (the tutorial, the scenarios
// and the result of a level read them there); the HUD's buttons call its handlers, which hand over here.
#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace game {

class HudCameraScript;

class HudPausePanel final : public rt::Component {
    RT_CLASS(HudPausePanel)
public:
    static void describe(rt::Describer<HudPausePanel>& d);

    // Whose widgets and flags the panel works; the ad and loading helpers' log lines name it as the
    // caller, so they read the same whichever part of the HUD acted.
    rt::Ref<HudCameraScript> hud;

    void pauseFunction();
    void ResumeFun();
    void MenuFun();
    void RestartFun();
    void Yes();
    void No();
    // The back key went down this frame: the exit dialog over a running level, resume over a paused one.
    void backKey();

    // Sent to the background (a call, the home button): the level pauses as the pause button pauses
    // it, but without its ad; coming back leaves the pause menu up, so driving never resumes by itself.
    void onApplicationPause(bool paused) override;

private:
    void pause();
    void muteMainCamera(bool mute);
};

}  // namespace game
