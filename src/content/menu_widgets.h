// Builders for the menus' user interface: the canvas, panels that open with a punch, buttons with a
// caption, the cash badge, the loading overlay and the loading window. One look for every menu scene.
#pragma once

#include <string>

#include "content/ui_kit.h"
#include "platform/value.h"

namespace rt {
class AudioSource;
class Component;
class SceneBuilder;
class SceneObject;
}  // namespace rt

namespace game {
class LoadingManager;
}

namespace content {

struct MenuData;

// The bar along the top of a menu: the back button at the left, the balance at the right, the title
// between them.
namespace topbar {
inline constexpr float kY = 56;                 // the middle of the bar, from the top
inline constexpr float kBadgeWidth = 380;       // the balance
inline constexpr float kMiddleHalfWidth = 240;  // what the title may take either side of the middle
}  // namespace topbar

// The root canvas, with a backdrop of the dusk sky unless a 3D stage shows through.
rt::SceneObject& menuCanvas(rt::SceneBuilder& b, bool opaqueBackdrop);
// The main camera of a menu without a 3D stage, clearing to the night sky.
rt::SceneObject& menuCamera(rt::SceneBuilder& b, const std::string& name = "Main Camera");
// A screen title at the top centre, on one line between the back button and the balance.
void screenTitle(rt::SceneBuilder& b, rt::SceneObject& canvas, const std::string& words);

// A button with a coloured face and a caption. The click calls `method` of `target` (with `argument`
// when given).
rt::Button& captionButton(rt::SceneBuilder& b, const std::string& name, rt::SceneObject& parent,
                          rt::Vec2 anchor, rt::Vec2 pos, rt::Vec2 size, rt::Color face,
                          const std::string& caption, float fontSize, rt::Component& target,
                          const std::string& method, rt::Value argument = {});

// A square button with a glyph, and its caption below it.
rt::Button& iconButton(rt::SceneBuilder& b, const std::string& name, rt::SceneObject& parent, rt::Vec2 anchor,
                       rt::Vec2 pos, const std::string& glyph, const std::string& caption,
                       rt::Component& target, const std::string& method);

// One choice of several: a button whose child "Glow" is the highlight shown while it is chosen (built
// hidden; the screen decides). Returns the highlight.
rt::SceneObject& choiceButton(rt::SceneBuilder& b, const std::string& name, rt::SceneObject& parent,
                              rt::Vec2 pos, rt::Vec2 size, const std::string& caption, rt::Component& target,
                              const std::string& method, rt::Value argument);

// A padlock drawn from bars, `size` canvas units square.
rt::SceneObject& padlock(rt::SceneBuilder& b, rt::SceneObject& parent, const std::string& name, rt::Vec2 pos,
                         float size);

// A panel: a dim layer over the whole screen that takes every press meant for what lies below, with a
// card as its first child (the object the opening punch shakes). Built inactive.
struct Panel {
    rt::SceneObject* root;
    rt::SceneObject* card;
};
Panel panel(rt::SceneBuilder& b, const std::string& name, rt::SceneObject& canvas, rt::Vec2 cardSize,
            const std::string& title);

// A balance at the top right, `width` wide, of which `kept` at its right end is left for a button: a coin
// with its mark, then the balance's label (returned), which starts as `zero`.
rt::Text& balanceBadge(rt::SceneBuilder& b, rt::SceneObject& canvas, float width, float kept,
                       const std::string& mark, float markSize, const std::string& zero);

// The balance at the top right: a coin, the label, and a "+" that opens the free-cash panel.
rt::Text& cashBadge(rt::SceneBuilder& b, rt::SceneObject& canvas, rt::Component& target,
                    const std::string& openFreeCash);

// The free-cash panel: the offer, a watch button and a close button.
rt::SceneObject& freeCashPanel(rt::SceneBuilder& b, rt::SceneObject& canvas, const MenuData& data,
                               rt::Component& target, const std::string& watch, const std::string& close);

// The screen's own overlay, shown before a scene change; built inactive.
rt::SceneObject& loadingOverlay(rt::SceneBuilder& b, rt::SceneObject& canvas, const MenuData& data);

// The loading screen and its window (progress bar with fill, the press-to-continue button bound to
// SwitchScene). Build it last so that its window covers everything.
game::LoadingManager& loadingScreen(rt::SceneBuilder& b, rt::SceneObject& canvas, const MenuData& data);

// The menu music, playing while "Music" is on; the settings screen switches its object.
rt::AudioSource& menuMusic(rt::SceneBuilder& b);
// The click of the menu's buttons, heard while "Sound" is on; the settings screen switches its object.
rt::AudioSource& menuSound(rt::SceneBuilder& b);
// Every button under `root` clicks with `sound` while its object is active.
void addClickSounds(rt::SceneObject& root, rt::AudioSource& sound);

}  // namespace content
