// What the menu screens share: the balance label's text, the way on through the loading screen, the
// ad orchestrator, the watch-video request and the punch that opens a panel.
#pragma once

#include <string>
#include <string_view>

#include "platform/math.h"

namespace rt {
class Button;
class Component;
class SceneObject;
}  // namespace rt

namespace game {

class AdsLoader;

namespace menu {

// How far a panel's card overshoots on x and y when it opens.
inline constexpr rt::Vec2 kPanelPunch{1.5f, 1.5f};

// "120 xp": the stored balance as the menus show it.
std::string cashText(int amount);

// Shows the screen's own loading overlay and hands the scene change to the scene's loading screen.
// When nothing loads (no loading screen, or a scene the catalogue does not have) the overlay goes
// again and the player stays on the screen; the log says why.
void leaveThroughLoadingScreen(rt::Component& caller, rt::SceneObject& overlay, std::string_view scene);

// The ad orchestrator, or none with a warning: a missing orchestrator never keeps the player from
// going on.
AdsLoader* ads(rt::Component& caller);

// The watch-video button of every menu: offline it shows the notice and answers false; otherwise it
// asks the orchestrator for the free-cash video and answers true, and the caller closes its panel.
bool requestFreeCash(rt::Component& caller);

// The browsing arrows of a list at `number` between `min` and `max`: each arrow is interactable unless
// the list ends on its side.
void setArrows(rt::Button& left, rt::Button& right, int number, int min, int max);

// The punch a panel opens with, on its first child (or, with `onItself`, on the panel). A punch still
// running is stopped and the scale settled at 1 first, so that opening a panel again quickly never
// leaves it deformed.
class PanelPunch {
public:
    void play(rt::SceneObject& panel, rt::Vec2 amount, float seconds);
    void play(rt::SceneObject& panel, rt::Vec2 amount);
    void playOnItself(rt::SceneObject& panel, rt::Vec2 amount);

private:
    int handle_ = 0;
};

}  // namespace menu
}  // namespace game
