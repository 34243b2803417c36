/*
 * Puts the main menu together in one pass: the MainManager component first, then the title,
 * buttons and hint, and last the panels that have to cover them. The buttons call the manager's
 * handlers, and the manager is given the panels, the hand and the balance label as they are built
 * so that it can work with them. Two things are made early for their place in the drawing order
 * and connected later: the quality button, whose object the dialog needs, and the home promotion,
 * which waits for the loading screen's component.
 */
#include "content/main_menu_scene.h"

#include "content/ads_rig.h"
#include "content/menu_data.h"
#include "content/menu_panels.h"
#include "content/menu_widgets.h"
#include "content/promo_spots.h"
#include "content/quality_dialog.h"
#include "crosspromo/cross_promotion.h"
#include "menus/main_manager.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/scene_object.h"
#include "platform/scenes.h"
#include "platform/world.h"
#include "startup/loading_manager.h"
#include "tutorial/bubble_pulses.h"

namespace content {

using rt::SceneObject;
namespace pal = palette;

void buildMainMenuScene(rt::SceneBuilder& b) {
    addAdsRig(b);
    const MenuData data = loadMenuData(b.world().assetDir(), b.world().log());

    menuCamera(b);
    rt::AudioSource& music = menuMusic(b);
    rt::AudioSource& sound = menuSound(b);

    SceneObject& logic = b.object("MainManager");
    auto& menu = logic.addComponent<game::MainManager>();
    menu.storeDetailsUrl = data.storeDetailsUrl;
    menu.moreGamesUrl = data.moreGamesUrl;

    SceneObject& canvas = menuCanvas(b, true);
    // Below the bar of the free-cash button and the balance.
    label(uiObject(b, "Title", canvas, anchor::kTop, {0, 162}, {1000, 120}), data.text("title"), 104,
          pal::kGold, true);
    label(uiObject(b, "Tagline", canvas, anchor::kTop, {0, 250}, {900, 50}), data.text("tagline"), 34,
          pal::kMist);
    // Its handler is the same one the free-cash button below uses, so both ways lead to one panel.
    menu.totalCoin = cashBadge(b, canvas, menu, "OnFreeCashPanel");

    rt::Button& freeCash =
        captionButton(b, "FreeCash", canvas, anchor::kTopLeft, {170, 56}, {280, 70}, pal::kBuy,
                      "\u25B6 " + data.text("freeCash"), 30, menu, "OnFreeCashPanel");
    freeCash.object().addComponent<game::BubbleFastMine>();

    // Pressing play also puts the hint away for good.
    rt::Button& play = captionButton(b, "Play", canvas, anchor::kCentre, {0, 60}, {400, 140}, pal::kGo,
                                     data.text("play"), 64, menu, "OnHand");
    // captionButton takes a single handler, so the second action of the same press is added
    // separately.
    play.addListener(menu, &game::MainManager::OnPlay);
    // Left active, unlike the hand in the level selection. Its right edge is at -300 + 70 = -230,
    // 30 units short of the play button's left edge at -200.
    SceneObject& hand = uiObject(b, "Hand", canvas, anchor::kCentre, {-300, 70}, {140, 140});
    label(hand, "\u261B", 110, pal::kGold);
    hand.addComponent<game::bubbleEffectBig>();
    menu.hand = hand;

    // Five icons 180 apart, placed evenly around the centre. A sixth at 540 would lie outside the
    // row, whose half width is 450, so adding one means new spacing.
    SceneObject& row = uiObject(b, "Buttons", canvas, anchor::kBottom, {0, -120}, {900, 110});
    iconButton(b, "Settings", row, anchor::kCentre, {-360, 0}, "\u2699", data.text("settings"), menu,
               "OnSetting");
    iconButton(b, "RateUs", row, anchor::kCentre, {-180, 0}, "\u2605", data.text("rateUs"), menu, "OnRateUs");
    iconButton(b, "MoreGames", row, anchor::kCentre, {0, 0}, "\u2630", data.text("moreGames"), menu,
               "MoreGameLink");
    iconButton(b, "Privacy", row, anchor::kCentre, {180, 0}, "i", data.text("privacy"), menu,
               "OnPrivacyPolicy");
    iconButton(b, "Exit", row, anchor::kCentre, {360, 0}, "\u2715", data.text("exit"), menu, "OnExit");

    // The home promotion and the quality button stand on the menu, under the panels that open over it.
    HomeSpot home = homePromotionSpot(b, canvas, data);
    game::Quality& quality = qualityButton(b, canvas, 292);
    // Takes both audio sources because sound and music are previewed while the panel is open. It
    // returns the root object itself, while the privacy and exit builders return a Panel whose
    // root is a pointer.
    menu.settingPanel = settingsPanel(b, canvas, data, sound, music, menu, "OnSettingNo");
    menu.privacyPolicyPanel = *privacyPanel(b, canvas, data, menu, "OnPrivacyPolicyAccept").root;
    menu.freeCashPanel = freeCashPanel(b, canvas, data, menu, "OnWatchVideo", "OnFreeCashBack");
    promoPopup(b, canvas, data, menu);
    // Asked here, over the whole menu, where the player has time to answer; the back key's exit dialog
    // still opens over it.
    qualityDialog(b, canvas, quality);
    menu.exitpanel = *exitPanel(b, canvas, data, menu, "OnExitNo", "OnExitYes").root;
    menu.loading = loadingOverlay(b, canvas, data);
    game::LoadingManager& loadingManager = loadingScreen(b, canvas, data);
    // Possible only now, since loadingScreen creates the promotion component. It must sit on the
    // same object as the LoadingManager, because the lookup's result is dereferenced directly.
    attachHomeSpot(home, *loadingManager.getComponent<game::CrossPromotion>());
    addClickSounds(canvas, sound);
}

}  // namespace content
