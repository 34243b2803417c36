#include "content/main_menu_scene.h"

#include "content/ads_rig.h"
#include "content/menu_data.h"
#include "content/menu_widgets.h"
#include "content/promo_spots.h"
#include "crosspromo/cross_promotion.h"
#include "menus/main_manager.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/scene_object.h"
#include "platform/scenes.h"
#include "platform/world.h"
#include "settings/game_settings_manager.h"
#include "startup/loading_manager.h"
#include "tutorial/bubble_pulses.h"

namespace content {

namespace {

using rt::SceneObject;
namespace pal = palette;

// A row of the settings card: its name on the left, the controls to its right.
void settingsRow(rt::SceneBuilder& b, SceneObject& card, const std::string& name, float y) {
    label(uiObject(b, name + "Label", card, anchor::kCentre, {-250, y}, {220, 60}), name, 30, pal::kMist,
          true, rt::TextAlign::Left);
}

void buildSettingsPanel(rt::SceneBuilder& b, SceneObject& canvas, const MenuData& data,
                        game::MainManager& menu, rt::AudioSource& sound, rt::AudioSource& music) {
    Panel p = panel(b, "SettingsPanel", canvas, {860, 600}, data.text("settings"));
    auto& settings = p.root->addComponent<game::GameSettingsManager>();
    SceneObject& card = *p.card;

    captionButton(b, "Close", card, anchor::kTopRight, {-42, 42}, {60, 60}, pal::kStop, "\u2715", 32, menu,
                  "OnSettingNo");

    settingsRow(b, card, data.text("graphics"), -160);
    settings.leftGfxButton = captionButton(b, "GfxLeft", card, anchor::kCentre, {-10, -160}, {70, 70},
                                           pal::kRowLight, "\u25C0", 34, settings, "SetGfxLeft");
    SceneObject& gfx = uiObject(b, "GfxValue", card, anchor::kCentre, {150, -160}, {220, 70});
    fill(gfx, pal::kRow, false);
    settings.gfxText = label(gfx, "Low", 32, rt::Color::white(), true);
    settings.rightGfxButton = captionButton(b, "GfxRight", card, anchor::kCentre, {310, -160}, {70, 70},
                                            pal::kRowLight, "\u25B6", 34, settings, "SetGfxRight");

    settingsRow(b, card, data.text("controls"), -70);
    const char* schemes[] = {"controlButtons", "controlTilt", "controlWheel"};
    for (int i = 0; i < 3; ++i)
        settings.controlsGlow.push_back(choiceButton(b, std::string("Controls") + std::to_string(i), card,
                                                     {-10 + 160.0f * i, -70}, {150, 70},
                                                     data.text(schemes[i]), settings, "SetControls", i));

    settingsRow(b, card, data.text("sound"), 20);
    settingsRow(b, card, data.text("music"), 110);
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

    // Cancel and save both close the panel; the back key cancels too.
    rt::Button& cancel = captionButton(b, "Cancel", card, anchor::kBottom, {-150, -64}, {260, 84},
                                       pal::kRowLight, data.text("cancel"), 32, settings, "CancelSettings");
    cancel.addListener(menu, "OnSettingNo");
    rt::Button& save = captionButton(b, "Save", card, anchor::kBottom, {150, -64}, {260, 84}, pal::kGo,
                                     data.text("save"), 32, settings, "SaveSettings");
    save.addListener(menu, "OnSettingNo");
    menu.settingPanel = *p.root;
}

void buildPrivacyPanel(rt::SceneBuilder& b, SceneObject& canvas, const MenuData& data,
                       game::MainManager& menu) {
    Panel p = panel(b, "PrivacyPolicyPanel", canvas, {780, 500}, data.text("privacyTitle"));
    label(uiObject(b, "Body", *p.card, anchor::kCentre, {0, -10}, {680, 240}), data.text("privacyText"), 25,
          pal::kMist);
    captionButton(b, "Accept", *p.card, anchor::kBottom, {0, -64}, {320, 84}, pal::kGo, data.text("accept"),
                  34, menu, "OnPrivacyPolicyAccept");
    menu.privacyPolicyPanel = *p.root;
}

void buildExitPanel(rt::SceneBuilder& b, SceneObject& canvas, const MenuData& data, game::MainManager& menu) {
    Panel p = panel(b, "ExitPanel", canvas, {640, 380}, data.text("exitTitle"));
    label(uiObject(b, "Question", *p.card, anchor::kCentre, {0, -10}, {560, 110}), data.text("exitQuestion"),
          27, pal::kMist);
    captionButton(b, "No", *p.card, anchor::kBottom, {-140, -62}, {240, 84}, pal::kGo, data.text("no"), 34,
                  menu, "OnExitNo");
    captionButton(b, "Yes", *p.card, anchor::kBottom, {140, -62}, {240, 84}, pal::kStop, data.text("yes"), 34,
                  menu, "OnExitYes");
    menu.exitpanel = *p.root;
}

}  // namespace

void buildMainMenuScene(rt::SceneBuilder& b) {
    addAdsRig(b);
    const MenuData data = loadMenuData(b.world().assetDir(), b.world().log());

    SceneObject& camera = b.object("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<rt::Camera>().backgroundColor = pal::kNight;
    rt::AudioSource& music = menuMusic(b);
    rt::AudioSource& sound = menuSound(b);

    SceneObject& logic = b.object("MainManager");
    auto& menu = logic.addComponent<game::MainManager>();
    menu.storeDetailsUrl = data.storeDetailsUrl;
    menu.moreGamesUrl = data.moreGamesUrl;

    SceneObject& canvas = menuCanvas(b, true);
    label(uiObject(b, "Title", canvas, anchor::kTop, {0, 150}, {1000, 130}), data.text("title"), 104,
          pal::kGold, true);
    label(uiObject(b, "Tagline", canvas, anchor::kTop, {0, 236}, {900, 50}), data.text("tagline"), 34,
          pal::kMist);
    menu.totalCoin = cashBadge(b, canvas, menu, "OnFreeCashPanel");

    rt::Button& freeCash =
        captionButton(b, "FreeCash", canvas, anchor::kTopLeft, {170, 56}, {280, 70}, pal::kBuy,
                      "\u25B6 " + data.text("freeCash"), 30, menu, "OnFreeCashPanel");
    freeCash.object().addComponent<game::BubbleFastMine>();

    // Pressing play also puts the hint away for good.
    rt::Button& play = captionButton(b, "Play", canvas, anchor::kCentre, {0, 60}, {400, 140}, pal::kGo,
                                     data.text("play"), 64, menu, "OnHand");
    play.addListener(menu, "OnPlay");
    SceneObject& hand = uiObject(b, "Hand", canvas, anchor::kCentre, {-300, 70}, {140, 140});
    label(hand, "\u261B", 110, pal::kGold);
    hand.addComponent<game::bubbleEffectBig>();
    menu.hand = hand;

    SceneObject& row = uiObject(b, "Buttons", canvas, anchor::kBottom, {0, -120}, {900, 110});
    iconButton(b, "Settings", row, anchor::kCentre, {-360, 0}, "\u2699", data.text("settings"), menu,
               "OnSetting");
    iconButton(b, "RateUs", row, anchor::kCentre, {-180, 0}, "\u2605", data.text("rateUs"), menu, "OnRateUs");
    iconButton(b, "MoreGames", row, anchor::kCentre, {0, 0}, "\u2630", data.text("moreGames"), menu,
               "MoreGameLink");
    iconButton(b, "Privacy", row, anchor::kCentre, {180, 0}, "i", data.text("privacy"), menu,
               "OnPrivacyPolicy");
    iconButton(b, "Exit", row, anchor::kCentre, {360, 0}, "\u2715", data.text("exit"), menu, "OnExit");

    buildSettingsPanel(b, canvas, data, menu, sound, music);
    buildPrivacyPanel(b, canvas, data, menu);
    menu.freeCashPanel = freeCashPanel(b, canvas, data, menu, "OnWatchVideo", "OnFreeCashBack");
    buildExitPanel(b, canvas, data, menu);
    HomeSpot home = homePromotionSpot(b, canvas, data);
    promoPopup(b, canvas, data, menu);
    menu.loading = loadingOverlay(b, canvas, data);
    game::LoadingManager& loadingManager = loadingScreen(b, canvas, data);
    attachHomeSpot(home, *loadingManager.getComponent<game::CrossPromotion>());
    addClickSounds(canvas, sound);
}

}  // namespace content
