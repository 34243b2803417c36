// HudCameraScript: the level HUD. It activates the chosen ambulance, types the level's objective,
// counts the level's time down, warns in the last seconds, works out what the level is worth, turns the
// mission's signals into the level's one recorded outcome and loads the result screen. Its pause menu
// and the back key's exit dialog are run by HudPausePanel, to which its handlers hand over.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/level_outcome.h"
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene_object.h"
#include "platform/ui.h"

namespace game {

class HudPausePanel;

class HudCameraScript final : public rt::Component {
    RT_CLASS(HudCameraScript)
public:
    static constexpr int kLevels = 20;
    static constexpr float kWarningSeconds = 11;
    static constexpr float kPausedTimeScale = 0.001f;
    static constexpr double kBannerDelay = 5;
    static void describe(rt::Describer<HudCameraScript>& d);
    static rt::Ref<HudCameraScript> instance;

    rt::Ref<rt::Text> timeText;
    rt::Ref<rt::Text> objectiveText;
    rt::Ref<rt::SceneObject> pauseMenu;
    rt::Ref<rt::SceneObject> exitPanel;
    rt::Ref<rt::SceneObject> allSounds;
    rt::Ref<rt::SceneObject> vehicle;
    rt::Ref<rt::SceneObject> loading;
    rt::Ref<rt::SceneObject> ambAlarm;
    rt::Ref<rt::SceneObject> tutorial;
    rt::Ref<rt::SceneObject> mainControl;
    bool isPause = false;
    bool gameOver = false;
    bool endPosition = false;
    float mytime = 0;
    int earning = 0;
    rt::AudioClip click;
    std::vector<rt::Ref<rt::SceneObject>> vehicles;
    std::vector<std::string> message;
    rt::Ref<rt::AudioSource> source;
    rt::Ref<rt::AudioSource> timeWarning;
    bool isSiren = false;
    int levelpref = 0;
    bool GameStart = false;
    rt::Ref<HudPausePanel> pausePanel;

    // The level's time limit in seconds for a stored "Level" (0 to 20), or 0 for any other value.
    static float timeLimit(int level);
    // "02:00" for 200: the whole seconds, at least four digits, a colon before the last two.
    static std::string clockText(float seconds);
    // The band the seconds left fall in, or `previous` between the bands.
    static int earningFor(float secondsLeft, int previous);

    // Records how the level ended, once, and writes it into "Earning", "Time" and "GameOver": false
    // (and nothing written) when an outcome stands already. The caller then asks for the result screen.
    bool recordOutcome(const LevelOutcome& outcome);
    // How the level ended, once it has; inside the level this, not the stored keys, is the outcome.
    const std::optional<LevelOutcome>& outcome() const { return outcome_; }
    bool levelEnded() const { return outcome_.has_value(); }

    void pauseFunction();
    void ResumeFun();
    void MenuFun();
    void RestartFun();
    void Yes();
    void No();
    void ShowbannerAd();
    void setLevelValues();
    void gameCalculation();
    // The driving controls' camera button clicks before the view changes.
    void PlayClick();

    void awake() override;
    void start() override;
    void update() override;

private:
    void resultScreen();
    // The outcome's name for scripts and the inspector: "" while the level runs.
    std::string outcomeName() const { return outcome_ ? std::string(outcome_->outcome) : std::string(); }
    std::optional<LevelOutcome> outcome_;
};

}  // namespace game
