/*
 * Drives a dialog of three quality presets. At start the stored preset is applied without being
 * written back. A click goes through the same choose, which sets the ticks and the quality level
 * at once and also stores the preset.
 */
#include "progress/quality.h"

#include "platform/world.h"
#include "progress/keys.h"

namespace game {

void Quality::describe(rt::Describer<Quality>& d) {
    d.base<rt::Component>()
        .field("qualityDlg", &Quality::qualityDlg)
        .field("lowTick", &Quality::lowTick)
        .field("mediumTick", &Quality::mediumTick)
        .field("highTick", &Quality::highTick)
        .method("qualitybtnClick", &Quality::qualitybtnClick)
        .method("lowClick", &Quality::lowClick)
        .method("mediumClick", &Quality::mediumClick)
        .method("highClick", &Quality::highClick)
        .method("crosCLK", &Quality::crosCLK);
}

void Quality::awake() {
    // Any value but 1 leaves the dialog as the scene set it.
    if (world().prefs().getInt(key::kQSetting) == 1) qualityDlg->setActive(false);
}

void Quality::start() {
    int stored = world().prefs().getInt(key::kSettings);
    // A value no preset has leaves the ticks and the quality level as they are.
    if (stored >= 0 && stored <= 2) choose(stored, false);
}

void Quality::qualitybtnClick() {
    // "QSetting" is left alone, so a dialog closed once before is hidden again at the next start.
    qualityDlg->setActive(true);
}

void Quality::lowClick() {
    choose(0, true);
}

void Quality::mediumClick() {
    choose(1, true);
}

void Quality::highClick() {
    choose(2, true);
}

void Quality::crosCLK() {
    qualityDlg->setActive(false);
    world().prefs().setInt(key::kQSetting, 1);
}

void Quality::choose(int preset, bool store) {
    // Each tick is set either way, so preset 1 also clears low and high.
    lowTick->setActive(preset == 0);
    mediumTick->setActive(preset == 1);
    highTick->setActive(preset == 2);
    world().quality().setLevel(preset);
    if (store) world().prefs().setInt(key::kSettings, preset);
}

}  // namespace game
