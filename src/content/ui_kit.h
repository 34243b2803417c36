// The primitives every screen builder uses: the palette, anchors, and UI objects with an image, a
// label or a button on them, placed on the 1280x720 reference canvas (y grows downwards).
#pragma once

#include <string>

#include "platform/math.h"
#include "platform/ui.h"

namespace rt {
class SceneBuilder;
class SceneObject;
}  // namespace rt

namespace content {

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
// A UI object over the whole screen, the safe area's margins too: a backdrop or a dimming layer. What
// it holds belongs in its middle, clear of the margins.
rt::SceneObject& edgeToEdge(rt::SceneBuilder& b, const std::string& name, rt::SceneObject& parent);
rt::Image& fill(rt::SceneObject& o, rt::Color color, bool catchesPresses = true);
rt::Text& label(rt::SceneObject& o, const std::string& words, float fontSize, rt::Color color,
                bool bold = false, rt::TextAlign align = rt::TextAlign::Center);
// A button on `o`, shading `face` when pressed or disabled.
rt::Button& button(rt::SceneObject& o, rt::Image* face);

}  // namespace content
