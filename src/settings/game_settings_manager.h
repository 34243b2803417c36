// GameSettingsManager: the settings panel of the main menu. Every choice previews at once (quality
// level, the panel's own sound and music sources, the vehicle's steering switches); only saving stores
// it, and cancelling applies again what was stored when the panel opened.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/ref.h"

namespace rt {
class AudioSource;
class Button;
class SceneObject;
class Text;
}  // namespace rt

namespace game {

class GameSettingsManager final : public rt::Component {
    RT_CLASS(GameSettingsManager)
public:
    static void describe(rt::Describer<GameSettingsManager>& d);
    static rt::Ref<GameSettingsManager> instance;

    std::vector<rt::Ref<rt::SceneObject>> controlsGlow;
    std::vector<rt::Ref<rt::SceneObject>> musicglow;
    std::vector<rt::Ref<rt::SceneObject>> soundsGlow;
    rt::Ref<rt::Text> gfxText;
    rt::Ref<rt::AudioSource> soundAudioSource;
    rt::Ref<rt::AudioSource> musicAudioSource;
    int gfxValue = 0;
    int controlsValue = 0;
    int soundsValue = 0;
    int musicValue = 0;
    int tempValueofGraphics = 0;
    rt::Ref<rt::Button> leftGfxButton;
    rt::Ref<rt::Button> rightGfxButton;
    int soundsFinal_Value = 0;
    int musicFinal_Value = 0;
    int controlsFinal_Value = 0;
    int graphicsFinal_Value = 0;

    void awake() override;
    void onEnable() override;
    void update() override;

    void SetGfxLeft();
    void SetGfxRight();
    void SetControls(int _index);
    void SetSound(int _index);
    void SetMusic(int _index);
    void SaveSettings();
    void CancelSettings();

    void CheckSettings();
    void CheckBeforeSavingSettings();
    void SetLeftRightButtonsOfGfx(int number, int min, int max);

private:
    void apply(int graphics, int controls, int sounds, int music);
    void applyControls(int scheme);
    // A switch between on (0) and off (1): the highlights and the source's scene object.
    static void applySwitch(std::vector<rt::Ref<rt::SceneObject>>& glow, rt::AudioSource& source, int value);
    void applyGraphicsLabel(int value);
    void moveGraphicsCursor(int step);
};

}  // namespace game
