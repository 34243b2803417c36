/*
 * Builds the level selection screen in one pass from the menu texts and the level table. The
 * screen component comes first because the buttons made after it name it as the target of their
 * presses; the labels, panels and level buttons it works with are then stored in its fields as
 * they are created. Its lists of messages and level buttons are filled in the same order, so index
 * i in both belongs to level i + 1. Creation order is also drawing order, which is why the panels
 * and loading screens come last.
 */
#include "content/level_selection_scene.h"

#include "content/ads_rig.h"
#include "content/level_table.h"
#include "content/menu_data.h"
#include "content/menu_widgets.h"
#include "menus/level_selection.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/scene_object.h"
#include "platform/scenes.h"
#include "platform/world.h"
#include "tutorial/bubble_pulses.h"
#include "tutorial/typing1.h"
#include "tutorial/typing_clicks.h"

namespace content {

namespace {

using rt::SceneObject;
using rt::Vec2;
namespace pal = palette;

constexpr int kColumns = 5;
constexpr Vec2 kCell{136, 104};
// Measured from centre to centre, which leaves 16 units between neighbouring cells both ways: 152
// - 136 and 120 - 104.
constexpr Vec2 kPitch{152, 120};
// Left of the middle to make room for the mission card: the last column's right edge is at -190 +
// 2 * 152 + 68 = 182, the card's left edge at 440 - 170 = 270.
constexpr Vec2 kGridCentre{-190, 40};

// A frame of four bars around a rectangle of `size`.
void outline(rt::SceneBuilder& b, SceneObject& parent, Vec2 size, float width, rt::Color color) {
    // Moving a bar's centre inwards by half its width keeps the frame inside the rectangle; a
    // width of 6 moves it by 3. Positive y points down, hence the opposite sign for the bottom
    // bar.
    fill(uiObject(b, "Top", parent, anchor::kTop, {0, width / 2}, {size.x, width}), color, false);
    fill(uiObject(b, "Bottom", parent, anchor::kBottom, {0, -width / 2}, {size.x, width}), color, false);
    fill(uiObject(b, "Left", parent, anchor::kLeft, {width / 2, 0}, {width, size.y}), color, false);
    fill(uiObject(b, "Right", parent, anchor::kRight, {-width / 2, 0}, {width, size.y}), color, false);
}

// A level button in the locked look the screen expects to find: button and pulse disabled, the lock
// shown, every marker hidden. Children 0 to 3 are the markers the screen switches.
SceneObject& levelButton(rt::SceneBuilder& b, SceneObject& grid, game::LevelSelection& screen, int number) {
    int i = number - 1;
    // Level 7 has i = 6, so column 1 and row 1: x = -190 + (1 - 2) * 152 = -342 and y = 40 + (1 -
    // 1.5) * 120 = -20. The 1.5 centres exactly four rows; a fifth row would need 2.
    Vec2 pos{kGridCentre.x + (i % kColumns - (kColumns - 1) / 2.0f) * kPitch.x,
             kGridCentre.y + (i / kColumns - 1.5f) * kPitch.y};
    SceneObject& level = uiObject(b, "Level" + std::to_string(number), grid, anchor::kCentre, pos, kCell);
    auto& press = level.addComponent<rt::Button>();
    press.targetGraphic = &fill(level, pal::kRow);
    // The listener gets the number counted from 1, not the index i.
    press.addListener(screen, &game::LevelSelection::LoadLevel, number);
    press.setEnabled(false);
    level.addComponent<game::BubbleFast>().setEnabled(false);

    // Inside the cell, below the selection frame's top edge: the frame drawn after it never covers it.
    // High in the cell, with room between it and the number below.
    SceneObject& newest = uiObject(b, "Newest", level, anchor::kTop, {0, 18}, {72, 22});
    fill(newest, pal::kGold, false);
    label(fullScreen(b, "Label", newest), "NEW", 17, pal::kNight, true);
    newest.setActive(false);

    SceneObject& done = uiObject(b, "Completed", level, anchor::kTopRight, {-20, 20}, {32, 32});
    fill(done, pal::kGo, false);
    label(fullScreen(b, "Mark", done), "\u2714", 22, rt::Color::white(), true);
    done.setActive(false);

    SceneObject& lock = fullScreen(b, "Lock", level);
    fill(lock, rt::Color::rgb(10, 14, 26, 150), false);
    padlock(b, lock, "Padlock", {50, -32}, 30);

    SceneObject& chosen = fullScreen(b, "Selected", level);
    outline(b, chosen, kCell, 6, pal::kGold);
    chosen.setActive(false);

    // Made after the four markers so that they keep child indices 0 to 3; an object added before
    // them would shift what the screen switches.
    label(uiObject(b, "Number", level, anchor::kCentre, {0, 9}, {120, 60}), std::to_string(number), 44,
          rt::Color::white(), true);
    return level;
}

}  // namespace

void buildLevelSelectionScene(rt::SceneBuilder& b) {
    addAdsRig(b);
    const MenuData data = loadMenuData(b.world().assetDir(), b.world().log());
    // Holds kLevels entries even when the file is missing or broken, so the grid below is complete
    // in that case too.
    const LevelTable levels = loadLevelTable(b.world().assetDir(), b.world().log());

    menuCamera(b);
    menuMusic(b);
    rt::AudioSource& sound = menuSound(b);

    SceneObject& logic = b.object("LevelSelection");
    auto& screen = logic.addComponent<game::LevelSelection>();
    for (const LevelEntry& level : levels.levels) screen.message.push_back(level.selection);

    SceneObject& canvas = menuCanvas(b, true);
    // Handlers given as text, such as "BackButton", are not checked by the compiler the way a
    // member pointer is, so a renamed method needs its text changed here as well.
    captionButton(b, "Back", canvas, anchor::kTopLeft, {110, 56}, {180, 70}, pal::kRowLight,
                  "\u25C0 " + data.text("back"), 28, screen, "BackButton");
    screenTitle(b, canvas, data.text("levelTitle"));
    screen.totalEarn = cashBadge(b, canvas, screen, "FreeCashPanelShow");

    SceneObject& grid = fullScreen(b, "Levels", canvas);
    for (int n = 1; n <= levels.count(); ++n) screen.levelHolder.push_back(levelButton(b, grid, screen, n));

    SceneObject& card = uiObject(b, "Mission", canvas, anchor::kCentre, {440, 40}, {340, 480});
    fill(card, pal::kCard);
    SceneObject& header = uiObject(b, "Header", card, anchor::kTop, {0, 34}, {340, 68});
    fill(header, pal::kRow, false);
    label(fullScreen(b, "Title", header), data.text("mission"), 34, pal::kGold, true);
    SceneObject& text = uiObject(b, "Description", card, anchor::kCentre, {0, -10}, {300, 260});
    label(text, "", 26, pal::kMist, false, rt::TextAlign::TopLeft);
    screen.description = text.addComponent<game::Typing1>();
    auto& clicks = text.addComponent<game::TypingClicks>();
    // The same source goes to addClickSounds below, so typing and button clicks share its
    // settings.
    clicks.source = sound;
    clicks.click = b.world().audio().clip("typing");

    // Pressing play also puts the hint away for good.
    rt::Button& play = captionButton(b, "Play", card, anchor::kBottom, {0, -70}, {280, 100}, pal::kGo,
                                     data.text("play"), 50, screen, "OnHand");
    play.addListener(screen, &game::LevelSelection::OnPlay);
    // A child of the canvas, so it does not follow the card. Play's left edge is at 440 - 140 =
    // 300 and the hand's right edge at 232 + 55 = 287, 13 units short of it; moving the card or
    // the button means moving the hand too.
    SceneObject& hand = uiObject(b, "Hand", canvas, anchor::kCentre, {232, 212}, {110, 110});
    label(hand, "\u261B", 90, pal::kGold);
    hand.addComponent<game::bubbleEffectBig>();
    hand.setActive(false);
    screen.levelHand = hand;

    screen.freePanel = freeCashPanel(b, canvas, data, screen, "WatchVideo", "FreeCashPanelBack");
    screen.loading = loadingOverlay(b, canvas, data);
    loadingScreen(b, canvas, data);
    // Gets only the canvas to work from, so it runs after everything that puts buttons on it.
    addClickSounds(canvas, sound);
}

}  // namespace content
