/*
 * Keeps two copies of four stored settings: the values read when the panel is enabled, and the
 * Final values that the buttons change. onEnable fills both copies from the preferences and
 * applies them to the scene. A button handler applies its choice straight away and records it in
 * the Final copy, which SaveSettings writes to the preferences. CancelSettings applies the first
 * copy again. Graphics also has a cursor, which the two arrows step and update reads to decide
 * which arrow can be pressed.
 */
#include "settings/game_settings_manager.h"

#include "platform/audio.h"
#include "platform/drive/steering_settings.h"
#include "platform/scene_object.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "progress/cash.h"
#include "progress/keys.h"

namespace game {

rt::Ref<GameSettingsManager> GameSettingsManager::instance;

namespace {
// The ends of the graphics presets, which also bound the index into the label names.
constexpr int kLowest = 0;
constexpr int kHighest = 2;
}  // namespace

// The text names are what callers by name use, as World::callMethod does, so a renamed member has
// to keep its text or have those callers changed too.
void GameSettingsManager::describe(rt::Describer<GameSettingsManager>& d) {
    d.base<rt::Component>()
        .field("instance", &GameSettingsManager::instance)
        .field("controlsGlow", &GameSettingsManager::controlsGlow)
        .field("musicglow", &GameSettingsManager::musicglow)
        .field("soundsGlow", &GameSettingsManager::soundsGlow)
        .field("gfxText", &GameSettingsManager::gfxText)
        .field("soundAudioSource", &GameSettingsManager::soundAudioSource)
        .field("musicAudioSource", &GameSettingsManager::musicAudioSource)
        .field("gfxValue", &GameSettingsManager::gfxValue)
        .field("controlsValue", &GameSettingsManager::controlsValue)
        .field("soundsValue", &GameSettingsManager::soundsValue)
        .field("musicValue", &GameSettingsManager::musicValue)
        .field("tempValueofGraphics", &GameSettingsManager::tempValueofGraphics)
        .field("leftGfxButton", &GameSettingsManager::leftGfxButton)
        .field("rightGfxButton", &GameSettingsManager::rightGfxButton)
        .field("soundsFinal_Value", &GameSettingsManager::soundsFinal_Value)
        .field("musicFinal_Value", &GameSettingsManager::musicFinal_Value)
        .field("controlsFinal_Value", &GameSettingsManager::controlsFinal_Value)
        .field("graphicsFinal_Value", &GameSettingsManager::graphicsFinal_Value)
        .method("SetGfxLeft", &GameSettingsManager::SetGfxLeft)
        .method("SetGfxRight", &GameSettingsManager::SetGfxRight)
        .method("SetControls", &GameSettingsManager::SetControls)
        .method("SetSound", &GameSettingsManager::SetSound)
        .method("SetMusic", &GameSettingsManager::SetMusic)
        .method("SaveSettings", &GameSettingsManager::SaveSettings)
        .method("SetLeftRightButtonsOfGfx", &GameSettingsManager::SetLeftRightButtonsOfGfx)
        .method("CancelSettings", &GameSettingsManager::CancelSettings)
        .method("CheckSettings", &GameSettingsManager::CheckSettings)
        .method("CheckBeforeSavingSettings", &GameSettingsManager::CheckBeforeSavingSettings);
}

void GameSettingsManager::awake() {
    instance = this;
}

// Reading here and not in awake makes every enabling start from the stored numbers: choices left
// unsaved are overwritten in both copies and in the cursor.
void GameSettingsManager::onEnable() {
    const rt::Prefs& prefs = world().prefs();
    gfxValue = graphicsFinal_Value = prefs.getInt(key::kGraphics);
    controlsValue = controlsFinal_Value = prefs.getInt(key::kControls);
    soundsValue = soundsFinal_Value = prefs.getInt(key::kSound);
    musicValue = musicFinal_Value = prefs.getInt(key::kMusic);
    tempValueofGraphics = gfxValue;
    CheckSettings();
}

// Sets both arrows again from the cursor, replacing what apply left. With the cursor at 1, both
// can be pressed.
void GameSettingsManager::update() {
    SetLeftRightButtonsOfGfx(tempValueofGraphics, kLowest, kHighest);
}

void GameSettingsManager::CheckSettings() {
    apply(gfxValue, controlsValue, soundsValue, musicValue);
}

void GameSettingsManager::CheckBeforeSavingSettings() {
    apply(graphicsFinal_Value, controlsFinal_Value, soundsFinal_Value, musicFinal_Value);
}

// The numbers may be anything the preferences held. For a graphics value outside 0 to 2 the label
// and arrows stay as they were, yet the quality level is still passed on unchanged.
void GameSettingsManager::apply(int graphics, int controls, int sounds, int music) {
    applyControls(controls);
    applySwitch(soundsGlow, *soundAudioSource, sounds);
    applySwitch(musicglow, *musicAudioSource, music);
    applyGraphicsLabel(graphics);
    // The arrows as the stored value leaves them; from the next frame the cursor
    // decides.
    switch (graphics) {
        case 0:
            leftGfxButton->interactable = false, rightGfxButton->interactable = true;
            break;
        case 1:
            leftGfxButton->interactable = false, rightGfxButton->interactable = false;
            break;
        case 2:
            leftGfxButton->interactable = true, rightGfxButton->interactable = false;
            break;
        default:
            break;
    }
    world().quality().setLevel(graphics);
}

// Scheme 0 clears both steering switches, 1 sets tilt and 2 sets the wheel, so the two are never
// on together. The highlights go out before the range check: a scheme of 5 leaves none lit and the
// steering untouched. The scheme is also the index into controlsGlow, which needs three entries.
void GameSettingsManager::applyControls(int scheme) {
    for (auto& glow : controlsGlow) glow->setActive(false);
    if (scheme < 0 || scheme > 2) return;
    rt::SteeringSettings& steering = rt::SteeringSettings::of(world());
    steering.useTiltSteering = scheme == 1;
    steering.useSteeringWheel = scheme == 2;
    controlsGlow[scheme]->setActive(true);
}

// The value is the index into glow, so each list needs two entries, the one for on first. Any
// other value puts out the highlights and leaves the source as it was.
void GameSettingsManager::applySwitch(std::vector<rt::Ref<rt::SceneObject>>& glow, rt::AudioSource& source,
                                      int value) {
    for (auto& g : glow) g->setActive(false);
    if (value != 0 && value != 1) return;
    glow[value]->setActive(true);
    source.object().setActive(value == 0);
}

void GameSettingsManager::applyGraphicsLabel(int value) {
    static constexpr const char* kNames[] = {"Low", "Medium", "High"};
    if (value >= kLowest && value <= kHighest) gfxText->text = kNames[value];
}

// Only an exact match with an end disables an arrow. A number outside the range, such as 7 with
// ends 0 and 2, leaves both usable, so it can be stepped back.
void GameSettingsManager::SetLeftRightButtonsOfGfx(int number, int min, int max) {
    if (number != min && number != max) {
        leftGfxButton->interactable = true;
        rightGfxButton->interactable = true;
    }
    if (number == min) {
        rightGfxButton->interactable = true;
        leftGfxButton->interactable = false;
    }
    if (number == max) {
        rightGfxButton->interactable = false;
        leftGfxButton->interactable = true;
    }
}

// Stepping +1 from 1 gives 2: the label reads "High", level 2 applies, and the next update
// disables the right arrow.
void GameSettingsManager::moveGraphicsCursor(int step) {
    // The stored value comes as it is, so the cursor may start anywhere: it stops at the int limits.
    tempValueofGraphics = saturatingAdd(tempValueofGraphics, step);
    applyGraphicsLabel(tempValueofGraphics);
    world().quality().setLevel(tempValueofGraphics);
    graphicsFinal_Value = tempValueofGraphics;
}

void GameSettingsManager::SetGfxLeft() {
    moveGraphicsCursor(-1);
}

void GameSettingsManager::SetGfxRight() {
    moveGraphicsCursor(+1);
}

void GameSettingsManager::SetControls(int _index) {
    applyControls(_index);
    controlsFinal_Value = _index;
}

void GameSettingsManager::SetSound(int _index) {
    applySwitch(soundsGlow, *soundAudioSource, _index);
    soundsFinal_Value = _index;
}

void GameSettingsManager::SetMusic(int _index) {
    applySwitch(musicglow, *musicAudioSource, _index);
    musicFinal_Value = _index;
}

void GameSettingsManager::SaveSettings() {
    rt::Prefs& prefs = world().prefs();
    prefs.setInt(key::kGraphics, graphicsFinal_Value);
    prefs.setInt(key::kControls, controlsFinal_Value);
    prefs.setInt(key::kSound, soundsFinal_Value);
    prefs.setInt(key::kMusic, musicFinal_Value);
    // The handlers have applied their own choices already; this applies all four together from the
    // values just stored.
    CheckBeforeSavingSettings();
}

void GameSettingsManager::CancelSettings() {
    CheckSettings();
}

}  // namespace game
