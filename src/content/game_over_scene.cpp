/*
 * Puts together the result screen and hands its parts to one GameOver component. The three outcome
 * panels lie on the same card and start switched off, as does the next button, so the component
 * has only to switch on what fits the result and write the two values. Buttons reach the component
 * through method names given as strings, so a method renamed there must be renamed here too.
 */
#include "content/game_over_scene.h"

#include "content/ads_rig.h"
#include "content/menu_data.h"
#include "content/menu_widgets.h"
#include "level/game_over.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/scene_object.h"
#include "platform/scenes.h"
#include "platform/world.h"

namespace content {

namespace {

using rt::SceneObject;
using rt::Vec2;
namespace pal = palette;

constexpr Vec2 kCard{760, 430};
constexpr float kHeaderHeight = 110;

// One result panel over the card: a coloured header with its mark and title, and a line below it.
// Built inactive; the screen shows the one that matches the outcome.
SceneObject& resultPanel(rt::SceneBuilder& b, SceneObject& card, const std::string& name, rt::Color color,
                         const std::string& mark, const std::string& title, const std::string& line) {
    SceneObject& panel = fullScreen(b, name, card);
    // Offsets run downwards and place a centre, so half the header's height sets it flush with the
    // card's top edge.
    SceneObject& header =
        uiObject(b, "Header", panel, anchor::kTop, {0, kHeaderHeight / 2}, {kCard.x, kHeaderHeight});
    fill(header, color, false);
    SceneObject& badge = uiObject(b, "Mark", header, anchor::kLeft, {70, 0}, {76, 76});
    fill(badge, rt::Color::rgb(255, 255, 255, 60), false);
    label(fullScreen(b, "Glyph", badge), mark, 48, rt::Color::white());
    label(uiObject(b, "Title", header, anchor::kCentre, {30, 0}, {560, 90}), title, 50, rt::Color::white(),
          true);
    // The line is centred 162 below the card's top and is 70 high, so it ends at 197; the tiles,
    // whose top is at 430 - 170 = 260, stay clear of it.
    label(uiObject(b, "Line", panel, anchor::kTop, {0, kHeaderHeight + 52}, {680, 70}), line, 26, pal::kMist);
    panel.setActive(false);
    return panel;
}

// A tile under the panels: a caption and the value the screen writes.
rt::Text& statTile(rt::SceneBuilder& b, SceneObject& card, const std::string& name, float x,
                   const std::string& caption, rt::Color valueColor) {
    // With x at -180 and 180 the two tiles span -340 to -20 and 20 to 340, which leaves 40 between
    // them and 40 to the card's sides.
    SceneObject& tile = uiObject(b, name, card, anchor::kBottom, {x, -100}, {320, 140});
    fill(tile, pal::kRow, false);
    label(uiObject(b, "Caption", tile, anchor::kTop, {0, 30}, {300, 40}), caption, 24, pal::kMist, true);
    // The value starts empty; the returned text is what the screen keeps and fills in.
    return label(uiObject(b, "Value", tile, anchor::kCentre, {0, 18}, {300, 70}), "", 50, valueColor, true);
}

}  // namespace

void buildGameOverScene(rt::SceneBuilder& b) {
    addAdsRig(b);
    const MenuData data = loadMenuData(b.world().assetDir(), b.world().log());

    menuCamera(b);
    menuMusic(b);
    rt::AudioSource& sound = menuSound(b);

    // The component sits on an object of its own, outside the canvas, and must exist before the
    // buttons below, which take it as their target.
    SceneObject& logic = b.object("GameOver");
    auto& screen = logic.addComponent<game::GameOver>();

    SceneObject& canvas = menuCanvas(b, true);
    SceneObject& card = uiObject(b, "Result", canvas, anchor::kCentre, {0, -50}, kCard);
    fill(card, pal::kCard);
    screen.levelComplete = resultPanel(b, card, "LevelComplete", pal::kGo, "\u2714",
                                       data.text("resultComplete"), data.text("resultCompleteLine"));
    screen.timeUp = resultPanel(b, card, "TimeUp", pal::kBuy, "\u25F7", data.text("resultTimeUp"),
                                data.text("resultTimeUpLine"));
    screen.crash = resultPanel(b, card, "Crash", pal::kStop, "\u2716", data.text("resultCrash"),
                               data.text("resultCrashLine"));
    screen.timeTxt = statTile(b, card, "TimeLeft", -180, data.text("timeLeft"), rt::Color::white());
    screen.totalEarningTxt = statTile(b, card, "Earned", 180, data.text("earned"), pal::kGold);

    // Home and restart at the card's edges, next between them: the row stays balanced without it.
    SceneObject& row = uiObject(b, "Buttons", canvas, anchor::kBottom, {0, -90}, {kCard.x, 100});
    captionButton(b, "Home", row, anchor::kLeft, {110, 0}, {220, 96}, pal::kRowLight,
                  "\u2302 " + data.text("home"), 30, screen, "HomeBtnFun");
    captionButton(b, "Restart", row, anchor::kRight, {-110, 0}, {220, 96}, pal::kBuy,
                  "\u21BB " + data.text("restart"), 30, screen, "RestartBtnFun");
    // Home covers 0 to 220 of the row, next 240 to 520 and restart 540 to 760, so a wider caption
    // button here would eat into gaps of 20.
    rt::Button& next = captionButton(b, "Next", row, anchor::kCentre, {0, 0}, {280, 96}, pal::kGo,
                                     data.text("next") + " \u25B6", 36, screen, "NextBtnFun");
    next.object().setActive(false);
    screen.nextButton = next.object();

    screen.loading = loadingOverlay(b, canvas, data);
    loadingScreen(b, canvas, data);
    // Comes after the last button is built, since it is given the canvas as it stands.
    addClickSounds(canvas, sound);
}

}  // namespace content
