// The cross-promotion on screen: the popup and the home spot of the main menu, and the loading spot
// that every loading screen carries (with the CrossPromotion that fills it).
#pragma once

namespace rt {
class Button;
class Image;
class SceneBuilder;
class SceneObject;
class Text;
}  // namespace rt

namespace game {
class CrossPromotion;
class MainManager;
}  // namespace game

namespace content {

struct MenuData;

// The CrossPromotion of a scene, on `owner`, with the loading spot inside the loading `window`. The
// spots show the account's branding until the promotion fills them.
game::CrossPromotion& loadingPromotion(rt::SceneBuilder& b, rt::SceneObject& owner, rt::SceneObject& window,
                                       const MenuData& data);
// The home spot on the main menu's canvas. Build it before the loading screen (which covers it), then
// hand it to the loading screen's promotion.
struct HomeSpot {
    rt::SceneObject* spot;
    rt::Image* image;
    rt::Text* name;
    rt::Button* button;
};
HomeSpot homePromotionSpot(rt::SceneBuilder& b, rt::SceneObject& canvas, const MenuData& data);
void attachHomeSpot(const HomeSpot& home, game::CrossPromotion& promotion);
// The popup of the maker's other games with its handler; the menu opens it when a game is shown.
void promoPopup(rt::SceneBuilder& b, rt::SceneObject& canvas, const MenuData& data, game::MainManager& menu);

}  // namespace content
