/*
 * Assembles the plain main menu: advertising objects, texts, camera and sound first, then the
 * logic object, then the canvas with its buttons and panels. The widgets call handlers by name on
 * two components of that one logic object, MainMenuManager for nearly all of them and
 * MainMenuScripts for quick start. In return the manager is given the roots of the panels it shows
 * and hides, so each panel is built before its field is set.
 */
#include "content/simple_menu_scene.h"

#include "content/ads_rig.h"
#include "content/menu_data.h"
#include "content/menu_panels.h"
#include "content/menu_widgets.h"
#include "menus/main_menu_manager.h"
#include "menus/main_menu_scripts.h"
#include "platform/audio.h"
#include "platform/scene_object.h"
#include "platform/scenes.h"
#include "platform/world.h"
#include "startup/publisher_accounts.h"

namespace content {

using rt::SceneObject;
namespace pal = palette;

void buildSimpleMenuScene(rt::SceneBuilder& b) {
    addAdsRig(b);
    const MenuData data = loadMenuData(b.world().assetDir(), b.world().log());

    menuCamera(b);
    // Kept, like the sound source, because the settings panel is handed both.
    rt::AudioSource& music = menuMusic(b);
    rt::AudioSource& sound = menuSound(b);

    SceneObject& logic = b.object("MainMenuManager");
    auto& menu = logic.addComponent<game::MainMenuManager>();
    auto& play = logic.addComponent<game::MainMenuScripts>();
    menu.storeDetailsUrl = data.storeDetailsUrl;
    menu.moreGamesUrl = data.moreGamesUrl;
    // Without a matching account the manager keeps the privacy address it started with.
    if (const game::PublisherAccount* account = game::publisherAccount(game::AccountName::KestrelLaneGames))
        menu.privacyPolicyUrl = std::string(account->privacyPolicyUrl);

    SceneObject& canvas = menuCanvas(b, true);
    label(uiObject(b, "Title", canvas, anchor::kTop, {0, 130}, {1000, 120}), data.text("title"), 92,
          pal::kGold, true);
    label(uiObject(b, "Tagline", canvas, anchor::kTop, {0, 210}, {900, 50}), data.text("tagline"), 32,
          pal::kMist);
    captionButton(b, "Play", canvas, anchor::kCentre, {-220, 40}, {380, 130}, pal::kGo, data.text("play"), 60,
                  menu, "OnPlay");
    captionButton(b, "QuickStart", canvas, anchor::kCentre, {220, 40}, {380, 130}, pal::kBuy,
                  data.text("quickStart"), 44, play, "MainMenuPlay");

    // Holds four icons 180 apart, even about the middle: -270, -90, 90 and 270. Exit stands alone
    // in the canvas's corner.
    SceneObject& row = uiObject(b, "Buttons", canvas, anchor::kBottom, {0, -120}, {900, 110});
    iconButton(b, "Settings", row, anchor::kCentre, {-270, 0}, "\u2699", data.text("settings"), menu,
               "OnSetting");
    iconButton(b, "RateUs", row, anchor::kCentre, {-90, 0}, "\u2605", data.text("rateUs"), menu, "OnRateUs");
    iconButton(b, "MoreGames", row, anchor::kCentre, {90, 0}, "\u2630", data.text("moreGames"), menu,
               "OnMoreGame");
    iconButton(b, "Privacy", row, anchor::kCentre, {270, 0}, "i", data.text("privacy"), menu,
               "OnPrivacyPolicy");
    iconButton(b, "Exit", canvas, anchor::kTopRight, {-80, 70}, "\u2715", data.text("exit"), menu, "OnQuit");

    // Saving and the close button both hide the panel; cancelling drops the changes first.
    menu.settingPanel = settingsPanel(b, canvas, data, sound, music, menu, "OnSave");
    // The whole Panel is kept because its card takes another button and its root goes to the menu;
    // of the exit panel only the root is needed.
    Panel privacy = privacyPanel(b, canvas, data, menu, "OnPrivacyPolicyAccept");
    // The accept button makes room for the link to the full policy.
    privacy.card->find("Accept")->getComponent<rt::RectTransform>()->anchoredPosition = {-170, -64};
    // Centred 340 from the moved accept button; being 320 wide, it begins 10 to the right of the
    // card's middle.
    captionButton(b, "ReadPolicy", *privacy.card, anchor::kBottom, {170, -64}, {320, 84}, pal::kLink,
                  data.text("readPolicy"), 30, menu, "OnPrivacyPolicyYes");
    menu.privacyPolicy = *privacy.root;
    menu.exitPanel = *exitPanel(b, canvas, data, menu, "OnQuitNo", "OnQuitYes").root;
    // Made after the panels so that it lies over them when shown.
    menu.loading = loadingOverlay(b, canvas, data);
    // Has to follow the last button, so that those inside the panels are on the canvas too.
    addClickSounds(canvas, sound);
}

}  // namespace content
