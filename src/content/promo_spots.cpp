/*
 * Builds the places where promoted games appear and connects them to the components that fill
 * them. loadingPromotion creates a scene's CrossPromotion together with its loading spot;
 * homePromotionSpot makes the menu's spot earlier and attachHomeSpot joins it to that promotion
 * afterwards. Both spots begin with the account's name, pictures and page link. The popup is
 * separate: its handler has its own descriptor address and tells the main menu through a callback
 * when a game is shown.
 */
#include "content/promo_spots.h"

#include "content/menu_data.h"
#include "content/menu_widgets.h"
#include "crosspromo/cross_promotion.h"
#include "crosspromo/promo_accounts.h"
#include "crosspromo/promo_picture.h"
#include "crosspromo/self_cross_promotion_handler.h"
#include "menus/main_manager.h"
#include "platform/scene_object.h"
#include "platform/scenes.h"
#include "platform/video_player.h"
#include "platform/world.h"

namespace content {

using rt::SceneObject;
namespace pal = palette;

namespace {

// The same two pictures on every loading screen: decoded once a run.
std::shared_ptr<const rt::Texture> accountPicture(rt::World& world, const char* file) {
    return world.pictures().get(world.assetDir() + "/crosspromo/" + file);
}

// A downloaded picture: its pixels go while its spot is hidden.
rt::Image& picture(SceneObject& o) {
    rt::Image& image = o.addComponent<rt::Image>();
    // Pictures let presses through, since in the home spot the picture lies on top of the button
    // that should receive them.
    image.raycastTarget = false;
    // Downloaded pictures come in varying shapes: they are fitted inside their box, not stretched
    // to it.
    image.preserveAspect = true;
    o.addComponent<game::PromoPicture>();
    return image;
}

// A title or a name from a descriptor: smaller rather than out of its label.
rt::Text& fitted(rt::Text& text) {
    text.bestFit = true;
    text.minFontSize = 8;
    return text;
}

// Until the promotion binds a game, a spot's button opens the account's page.
void bindAccount(rt::Button& button, game::CrossPromotion& promotion) {
    // The link is asked for at the moment of the click, not when the listener is added, so it
    // follows the promotion's state at that time. The checked reference makes the click harmless
    // once the promotion is gone.
    button.addListener(promotion, [p = rt::Ref<game::CrossPromotion>(promotion)] {
        if (game::CrossPromotion* c = p.get()) c->AccountLink()();
    });
}

}  // namespace

game::CrossPromotion& loadingPromotion(rt::SceneBuilder& b, SceneObject& owner, SceneObject& window,
                                       const MenuData& data) {
    auto& promo = owner.addComponent<game::CrossPromotion>();
    // The same index picks the account whose name the label below shows first; keep the two in
    // step.
    promo.SelectGameStore = game::kGameAccount;
    const game::PromoAccount& account = game::kPromoAccounts[game::kGameAccount];
    promo.AccountIcon = accountPicture(b.world(), "account_icon.png");
    promo.AccountPromoImage = accountPicture(b.world(), "account_promo.jpg");
    promo.AccountVideo = rt::VideoClip{"account_promo"};
    // One player goes on the owner, outside the window, for full-screen video; the other, further
    // down, shares an object with the loading picture.
    promo.FullscreenVideoPlayer = owner.addComponent<rt::VideoPlayer>();

    SceneObject& spot = uiObject(b, "CrossPromotion", window, anchor::kCentre, {0, -10}, {940, 300});
    fill(spot, pal::kCard, false);
    // A 16:9 box, 480 by 270, centred 260 from the left: it covers 20 to 500 of the spot's 940 and
    // leaves 15 above and below.
    SceneObject& screen = uiObject(b, "Screen", spot, anchor::kLeft, {260, 0}, {480, 270});
    fill(screen, rt::Color::rgb(0, 0, 0), false);
    SceneObject& shown = fullScreen(b, "Picture", screen);
    rt::Image& image = picture(shown);
    image.sprite = rt::Sprite{"", promo.AccountPromoImage};
    // On the same object as the image, so video and still picture share one place and size.
    promo.LoadingVideoPlayer = shown.addComponent<rt::VideoPlayer>();

    // Right of the picture: the icon, the game's name and account beside it, the button below.
    SceneObject& icon = uiObject(b, "Icon", spot, anchor::kCentre, {110, -70}, {120, 120});
    rt::Image& iconImage = picture(icon);
    iconImage.sprite = rt::Sprite{"", promo.AccountIcon};
    rt::Text& name =
        fitted(label(uiObject(b, "GameName", spot, anchor::kCentre, {317, -88}, {265, 64}),
                     std::string(account.displayName), 26, rt::Color::white(), true, rt::TextAlign::Left));
    // Empty at first, because the line above already shows the account's name.
    rt::Text& by = fitted(label(uiObject(b, "AccountName", spot, anchor::kCentre, {317, -40}, {265, 30}), "",
                                20, pal::kMist, false, rt::TextAlign::Left));
    SceneObject& get = uiObject(b, "Get", spot, anchor::kCentre, {245, 80}, {340, 84});
    rt::Button& button = content::button(get, &fill(get, pal::kBuy));
    label(fullScreen(b, "Label", get), data.text("promoGet"), 32, rt::Color::white(), true);
    bindAccount(button, promo);

    // The promotion changes the spot through these references, so each widget it should fill has
    // to be assigned here.
    promo.LoadingCrossPromotionObject = spot;
    promo.LoadingImage = image;
    promo.LoadingScreenIcon = iconImage;
    promo.LoadingGameNameText = name;
    promo.LoadingAccountText = by;
    promo.LoadingButton = button;
    return promo;
}

// The whole card is the button. Its picture has no sprite and its click no listener until
// attachHomeSpot runs, because the promotion does not exist yet.
HomeSpot homePromotionSpot(rt::SceneBuilder& b, SceneObject& canvas, const MenuData& data) {
    SceneObject& spot = uiObject(b, "HomePromotion", canvas, anchor::kRight, {-135, 50}, {230, 210});
    rt::Button& button = content::button(spot, &fill(spot, pal::kCard));
    label(uiObject(b, "Caption", spot, anchor::kTop, {0, 20}, {220, 30}), data.text("promoHome"), 20,
          pal::kGold, true);
    SceneObject& screen = uiObject(b, "Screen", spot, anchor::kCentre, {0, 4}, {208, 117});
    fill(screen, rt::Color::rgb(0, 0, 0), false);
    SceneObject& shown = fullScreen(b, "Picture", screen);
    rt::Image& image = picture(shown);
    rt::Text& name = fitted(label(uiObject(b, "GameName", spot, anchor::kBottom, {0, -22}, {220, 34}),
                                  std::string(game::kPromoAccounts[game::kGameAccount].displayName), 20,
                                  rt::Color::white(), true));
    return {&spot, &image, &name, &button};
}

// Needs a promotion from loadingPromotion, whose AccountIcon it reads. Call it once for a spot: a
// second call would add another listener and another video player.
void attachHomeSpot(const HomeSpot& home, game::CrossPromotion& promotion) {
    home.image->sprite = rt::Sprite{"", promotion.AccountIcon};
    bindAccount(*home.button, promotion);
    promotion.HomeCrossPromotionObject = *home.spot;
    promotion.HomeImage = *home.image;
    promotion.HomeGameNameText = *home.name;
    promotion.HomeButton = *home.button;
    promotion.HomeVideoPlayer = home.image->object().addComponent<rt::VideoPlayer>();
}

void promoPopup(rt::SceneBuilder& b, SceneObject& canvas, const MenuData& data, game::MainManager& menu) {
    Panel p = panel(b, "PromoWindow", canvas, {560, 500}, data.text("promoTitle"));
    // The handler works while its window is closed, so it lives beside it.
    auto& handler = b.object("SelfCrossPromotion").addComponent<game::SelfCrossPromotionHandler>();
    handler.logOn = true;
    handler.configFileUrl = std::string(game::kSelfPromoDescriptorUrl);

    SceneObject& icon = uiObject(b, "Icon", *p.card, anchor::kCentre, {0, -10}, {220, 220});
    rt::Image& image = picture(icon);
    // Both buttons call the same menu method, and the handler receives them as well, through
    // PlayBtn and OkBtn.
    rt::Button& play = captionButton(b, "Play", *p.card, anchor::kBottom, {120, -62}, {240, 84}, pal::kGo,
                                     data.text("promoPlay"), 32, menu, "OnCrossPromoClose");
    rt::Button& ok = captionButton(b, "Ok", *p.card, anchor::kBottom, {-120, -62}, {200, 84}, pal::kRowLight,
                                   data.text("ok"), 32, menu, "OnCrossPromoClose");

    handler.PromoImage = image;
    handler.PlayBtn = play;
    handler.OkBtn = ok;
    handler.PromoWindow = *p.root;
    // The window is not opened here: the handler announces a game, and the menu's OnCrossPromo
    // responds. The menu is held by a checked reference, so an announcement that arrives after it
    // is gone is ignored.
    handler.gameShown.push_back([m = rt::Ref<game::MainManager>(menu)] {
        if (game::MainManager* manager = m.get()) manager->OnCrossPromo();
    });
    menu.crossPromoPanel = *p.root;
}

}  // namespace content
