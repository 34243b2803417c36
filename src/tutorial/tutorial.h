// Tutorial: the first level's walk through the HUD. Seven elements (map, pause, timer, accelerator,
// brake, left, right) appear one after another with an indicator; a tap on the indicator dismisses it
// and 0.2 s later the next one appears. After the last one, or at once on skip, the overlay closes, the
// normal controls come back, "On" is stored so it never shows again, the siren may start, and 5 s later
// the top banner is asked for.
#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace rt {
class AudioSource;
class SceneObject;
}  // namespace rt

namespace game {

class HudCameraScript;

class Tutorial final : public rt::Component {
    RT_CLASS(Tutorial)
public:
    static void describe(rt::Describer<Tutorial>& d);

    rt::Ref<rt::SceneObject> _tutorial;
    rt::Ref<rt::SceneObject> _mainControl;
    rt::Ref<rt::SceneObject> _map;
    rt::Ref<rt::SceneObject> _mapIndicator;
    rt::Ref<rt::SceneObject> _pauseBtn;
    rt::Ref<rt::SceneObject> _pauseBtnIndicator;
    rt::Ref<rt::SceneObject> _timmer;
    rt::Ref<rt::SceneObject> _timmerIndicator;
    rt::Ref<rt::SceneObject> _race;
    rt::Ref<rt::SceneObject> _raceButtonIndicator;
    rt::Ref<rt::SceneObject> _brake;
    rt::Ref<rt::SceneObject> _brakeIndicator;
    rt::Ref<rt::SceneObject> _left;
    rt::Ref<rt::SceneObject> _leftButtonIndicator;
    rt::Ref<rt::SceneObject> _right;
    rt::Ref<rt::SceneObject> _rightButtonIndicator;
    rt::Ref<rt::AudioSource> _audioSource;
    rt::Ref<rt::SceneObject> skipButton;

    void start() override;

    // The steps, called by name 0.2 s after the tap that dismissed the one before.
    void ShowMap();
    void ShowPause();
    void ShowTime();
    void showRaceButton();
    void ShowBrakeButton();
    void ShowLeftButton();
    void ShowRightButton();

    // The indicators' taps.
    void hideMapCountIndicator();
    void hidePauseCountIndicator();
    void hideTimeIndicator();
    void hideRaceIndicator();
    void hideBrakeIndicator();
    void hideLeftIndicator();
    void hideRightIndicator();

    void soundBtn();
    void showbannerAds();
    void OnSkip();

private:
    void dismiss(rt::SceneObject& indicator, void (Tutorial::*nextStep)());
    // Back to the normal controls for good: what finishing and skipping share.
    void closeOverlay();
    void allowSiren();
    void switchOnSiren();
    // The level's HUD, or none with an error: the tutorial still closes without it.
    HudCameraScript* hud();
};

}  // namespace game
