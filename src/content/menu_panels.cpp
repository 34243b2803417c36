/*
 * Builds the settings, privacy and exit panels for whichever menu asks for them. A caller hands
 * over a component and the names of its methods, so nothing here depends on a particular menu's
 * type. Privacy and exit buttons report straight to that menu. Settings has its own
 * GameSettingsManager, which takes the choices, while the menu is told when to close the panel.
 */
#include "content/menu_panels.h"

#include "content/menu_data.h"
#include "platform/audio.h"
#include "platform/scene_object.h"
#include "platform/scenes.h"
#include "settings/game_settings_manager.h"

namespace content {

namespace {

using rt::SceneObject;
namespace pal = palette;

// A row of the settings card: its name on the left, the controls to its right.
void settingsRow(rt::SceneBuilder& b, SceneObject& card, const std::string& name, float y) {
    // The name covers x = -360 to -140. The controls must start to the right of that; the nearest,
    // the first control scheme, begins at -85. The translated name is also part of the object's
    // name.
    label(uiObject(b, name + "Label", card, anchor::kCentre, {-250, y}, {220, 60}), name, 30, pal::kMist,
          true, rt::TextAlign::Left);
}

}  // namespace

// `close` must name a method of `menu`; the close, cancel and save buttons share it. The two audio
// sources are passed in because they belong to the scene, not to the panel.
SceneObject& settingsPanel(rt::SceneBuilder& b, SceneObject& canvas, const MenuData& data,
                           rt::AudioSource& sound, rt::AudioSource& music, rt::Component& menu,
                           const std::string& close) {
    Panel p = panel(b, "SettingsPanel", canvas, {860, 600}, data.text("settings"));
    // Sits on the panel's root and is made before the controls, which need it as listener and are
    // then stored in its fields.
    auto& settings = p.root->addComponent<game::GameSettingsManager>();
    SceneObject& card = *p.card;

    captionButton(b, "Close", card, anchor::kTopRight, {-42, 42}, {60, 60}, pal::kStop, "\u2715", 32, menu,
                  close);

    settingsRow(b, card, data.text("graphics"), -160);
    // The arrows and the value between them fill x = -45 to 25, 40 to 260 and 275 to 345, leaving
    // 15 between neighbours.
    settings.leftGfxButton = captionButton(b, "GfxLeft", card, anchor::kCentre, {-10, -160}, {70, 70},
                                           pal::kRowLight, "\u25C0", 34, settings, "SetGfxLeft");
    SceneObject& gfx = uiObject(b, "GfxValue", card, anchor::kCentre, {150, -160}, {220, 70});
    fill(gfx, pal::kRow, false);
    settings.gfxText = label(gfx, "Low", 32, rt::Color::white(), true);
    settings.rightGfxButton = captionButton(b, "GfxRight", card, anchor::kCentre, {310, -160}, {70, 70},
                                            pal::kRowLight, "\u25B6", 34, settings, "SetGfxRight");

    settingsRow(b, card, data.text("controls"), -70);
    // The order matters: the place in this list is the number SetControls receives and the
    // button's index in controlsGlow. Tilt, for example, is 1. A new scheme in the middle would
    // renumber those after it.
    const char* schemes[] = {"controlButtons", "controlTilt", "controlWheel"};
    for (int i = 0; i < 3; ++i)
        settings.controlsGlow.push_back(choiceButton(b, std::string("Controls") + std::to_string(i), card,
                                                     {-10 + 160.0f * i, -70}, {150, 70},
                                                     data.text(schemes[i]), settings, "SetControls", i));

    settingsRow(b, card, data.text("sound"), 20);
    settingsRow(b, card, data.text("music"), 110);
    // Index 0 is "on" and 1 is "off", the reverse of the usual flag, and SetSound and SetMusic
    // receive that number. The buttons are centred at x = 30 and 230, which leaves 20 between
    // them.
    for (int i = 0; i < 2; ++i) {
        const std::string word = data.text(i == 0 ? "on" : "off");
        settings.soundsGlow.push_back(choiceButton(b, std::string("Sound") + (i == 0 ? "On" : "Off"), card,
                                                   {30 + 200.0f * i, 20}, {180, 70}, word, settings,
                                                   "SetSound", i));
        settings.musicglow.push_back(choiceButton(b, std::string("Music") + (i == 0 ? "On" : "Off"), card,
                                                  {30 + 200.0f * i, 110}, {180, 70}, word, settings,
                                                  "SetMusic", i));
    }
    settings.soundAudioSource = sound;
    settings.musicAudioSource = music;

    rt::Button& cancel = captionButton(b, "Cancel", card, anchor::kBottom, {-150, -64}, {260, 84},
                                       pal::kRowLight, data.text("cancel"), 32, settings, "CancelSettings");
    // A second listener on the same button: the settings component handles the cancel and the menu
    // closes the panel. Save below is paired in the same way, and with either half gone the button
    // would do half its work.
    cancel.addListener(menu, close);
    rt::Button& save = captionButton(b, "Save", card, anchor::kBottom, {150, -64}, {260, 84}, pal::kGo,
                                     data.text("save"), 32, settings, "SaveSettings");
    save.addListener(menu, close);
    return *p.root;
}

// Returns the whole panel, not just the root as settingsPanel does, so a caller can also reach the
// card.
Panel privacyPanel(rt::SceneBuilder& b, SceneObject& canvas, const MenuData& data, rt::Component& menu,
                   const std::string& accept) {
    Panel p = panel(b, "PrivacyPolicyPanel", canvas, {780, 500}, data.text("privacyTitle"));
    label(uiObject(b, "Body", *p.card, anchor::kCentre, {0, -10}, {680, 240}), data.text("privacyText"), 25,
          pal::kMist);
    // The one button added here, so accepting is the only answer this function offers.
    captionButton(b, "Accept", *p.card, anchor::kBottom, {0, -64}, {320, 84}, pal::kGo, data.text("accept"),
                  34, menu, accept);
    return p;
}

// The two answers go to separate methods of `menu`. Staying is the green button on the left and
// leaving the red one on the right, with 40 between them: they cover x = -260 to -20 and 20 to
// 260.
Panel exitPanel(rt::SceneBuilder& b, SceneObject& canvas, const MenuData& data, rt::Component& menu,
                const std::string& no, const std::string& yes) {
    Panel p = panel(b, "ExitPanel", canvas, {640, 380}, data.text("exitTitle"));
    label(uiObject(b, "Question", *p.card, anchor::kCentre, {0, -10}, {560, 110}), data.text("exitQuestion"),
          27, pal::kMist);
    captionButton(b, "No", *p.card, anchor::kBottom, {-140, -62}, {240, 84}, pal::kGo, data.text("no"), 34,
                  menu, no);
    captionButton(b, "Yes", *p.card, anchor::kBottom, {140, -62}, {240, 84}, pal::kStop, data.text("yes"), 34,
                  menu, yes);
    return p;
}

}  // namespace content
