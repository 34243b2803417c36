// Builders for the menus' user interface: the canvas, panels that open with a punch, buttons with a
// caption, the cash badge, the loading overlay and the loading window. One look for every menu scene.
#pragma once

#include <string>

#include "platform/math.h"
#include "platform/ui.h"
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

namespace palette {
inline constexpr rt::Color kNight = rt::Color::rgb(16, 24, 44);
inline constexpr rt::Color kSky = rt::Color::rgb(34, 52, 88);
inline constexpr rt::Color kGlow = rt::Color::rgb(255, 150, 60, 56);
inline constexpr rt::Color kGold = rt::Color::rgb(255, 193, 59);
inline constexpr rt::Color kDim = rt::Color::rgb(0, 0, 0, 190);
inline constexpr rt::Color kCard = rt::Color::rgb(30, 42, 68);
inline constexpr rt::Color kRow = rt::Color::rgb(48, 64, 98);
inline constexpr rt::Color kRowLight = rt::Color::rgb(70, 90, 132);
inline constexpr rt::Color kMist = rt::Color::rgb(200, 208, 224);
inline constexpr rt::Color kGo = rt::Color::rgb(40, 168, 92);
inline constexpr rt::Color kBuy = rt::Color::rgb(255, 160, 36);
inline constexpr rt::Color kStop = rt::Color::rgb(214, 70, 64);
inline constexpr rt::Color kLink = rt::Color::rgb(26, 110, 214);
inline constexpr rt::Color kHighlight = rt::Color::rgb(255, 193, 59, 90);
}  // namespace palette

namespace anchor {
inline constexpr rt::Vec2 kCentre{0.5f, 0.5f};
inline constexpr rt::Vec2 kTop{0.5f, 0.0f};
inline constexpr rt::Vec2 kBottom{0.5f, 1.0f};
inline constexpr rt::Vec2 kTopLeft{0.0f, 0.0f};
inline constexpr rt::Vec2 kTopRight{1.0f, 0.0f};
inline constexpr rt::Vec2 kBottomLeft{0.0f, 1.0f};
inline constexpr rt::Vec2 kBottomRight{1.0f, 1.0f};
inline constexpr rt::Vec2 kLeft{0.0f, 0.5f};
inline constexpr rt::Vec2 kRight{1.0f, 0.5f};
}  // namespace anchor

// A UI object placed at `pos` from `anchor` in its parent (y grows downwards).
rt::SceneObject& uiObject(rt::SceneBuilder& b, const std::string& name, rt::SceneObject& parent,
                          rt::Vec2 anchor, rt::Vec2 pos, rt::Vec2 size);
// A UI object that covers its whole parent.
rt::SceneObject& fullScreen(rt::SceneBuilder& b, const std::string& name, rt::SceneObject& parent);
rt::Image& fill(rt::SceneObject& o, rt::Color color, bool catchesPresses = true);
rt::Text& label(rt::SceneObject& o, const std::string& words, float fontSize, rt::Color color,
                bool bold = false, rt::TextAlign align = rt::TextAlign::Center);

// The root canvas, with a backdrop of the dusk sky unless a 3D stage shows through.
rt::SceneObject& menuCanvas(rt::SceneBuilder& b, bool opaqueBackdrop);
// A screen title at the top centre.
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
