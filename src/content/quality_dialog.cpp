/*
 * Builds the graphics quality dialog and the button that reopens it, both driven by one
 * game::Quality component. qualityButton comes first and creates that component; qualityDialog
 * then takes it, binds the rows and the close button to it, and gives it the dialog and the three
 * ticks to switch.
 */
#include "content/quality_dialog.h"

#include <string>

#include "content/ui_kit.h"
#include "platform/scenes.h"
#include "platform/ui.h"
#include "progress/quality.h"

namespace content {

namespace {

using rt::Color;
using rt::SceneObject;
using namespace palette;
using anchor::kCentre;

constexpr Color kTick = Color::rgb(86, 206, 120);

// A preset row of the dialog; returns its tick.
SceneObject& qualityRow(rt::SceneBuilder& b, SceneObject& card, game::Quality& quality,
                        const std::string& name, const char* handler, float y) {
    SceneObject& row = uiObject(b, name, card, kCentre, {0, y}, {500, 84});
    // The preset's method is given by name, so renaming it in game::Quality means changing the
    // strings in qualityDialog too.
    button(row, &fill(row, kRow)).addListener(quality, handler);
    label(uiObject(b, "Label", row, {0.0f, 0.5f}, {200, 0}, {340, 84}), name, 34, Color::white(), true,
          rt::TextAlign::Left);
    SceneObject& tick = uiObject(b, "Tick", row, {1.0f, 0.5f}, {-48, 0}, {52, 52});
    fill(tick, kTick, false);
    label(fullScreen(b, "Mark", tick), "\u2713", 38, Color::white(), true);
    // Rows start unticked; the component shows the tick of the current preset.
    tick.setActive(false);
    return tick;
}

}  // namespace

game::Quality& qualityButton(rt::SceneBuilder& b, SceneObject& canvas, float reopenAt) {
    // The component's object is a sibling of the dialog, not its parent, so hiding the dialog
    // leaves the logic and the reopening button active.
    SceneObject& root = fullScreen(b, "Quality", canvas);
    auto& quality = root.addComponent<game::Quality>();
    SceneObject& open = uiObject(b, "Open", root, anchor::kTop, {0, reopenAt}, {300, 48});
    button(open, &fill(open, Color::rgb(255, 255, 255, 30)))
        .addListener(quality, &game::Quality::qualitybtnClick);
    label(fullScreen(b, "Label", open), "\u2699  Graphics quality", 24, kMist, true);
    return quality;
}

void qualityDialog(rt::SceneBuilder& b, SceneObject& canvas, game::Quality& quality) {
    SceneObject& dialog = edgeToEdge(b, "Quality Dialog", canvas);
    fill(dialog, kDim);  // takes the presses meant for what lies below
    SceneObject& card = uiObject(b, "Card", dialog, kCentre, {0, 20}, {640, 470});
    fill(card, kCard);
    label(uiObject(b, "Title", card, kCentre, {0, -180}, {560, 64}), "Graphics quality", 42, Color::white(),
          true);
    quality.qualityDlg = dialog;
    // Rows are 84 high and 100 apart, which leaves gaps of 16.
    quality.lowTick = qualityRow(b, card, quality, "Low", "lowClick", -80);
    quality.mediumTick = qualityRow(b, card, quality, "Medium", "mediumClick", 20);
    quality.highTick = qualityRow(b, card, quality, "High", "highClick", 120);
    label(uiObject(b, "Hint", card, kCentre, {0, 196}, {560, 40}), "You can change this later.", 22, kMist);

    SceneObject& close = uiObject(b, "Close", card, {1.0f, 0.0f}, {-40, 40}, {60, 60});
    button(close, &fill(close, kStop)).addListener(quality, &game::Quality::crosCLK);
    label(fullScreen(b, "Label", close), "\u2715", 34, Color::white(), true);
}

}  // namespace content
