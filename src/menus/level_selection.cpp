/*
 * Runs the level screen from the stored "UnlockedLevel": start() repairs and reads it,
 * unlockLevels() sets the buttons' markers and locks, and choose() shows which level is picked.
 * LoadLevel() changes only the screen and levelNumber; the pick reaches the store in OnPlay().
 * update() refreshes the cash and routes the back key by IsFreeCash, which the panel handlers
 * change together with the panel. Level numbers count from 1, list indices from 0.
 */
#include "menus/level_selection.h"

#include <algorithm>
#include <string>

#include "menus/menu_actions.h"
#include "platform/scene_object.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "progress/keys.h"
#include "progress/scene_names.h"
#include "tutorial/bubble_pulses.h"
#include "tutorial/typing1.h"

namespace game {

rt::Ref<LevelSelection> LevelSelection::instance;

namespace {
constexpr float kDescriptionDelay = 0.2f;
}  // namespace

void LevelSelection::describe(rt::Describer<LevelSelection>& d) {
    d.base<rt::Component>()
        .field("instance", &LevelSelection::instance)
        .field("loading", &LevelSelection::loading)
        .field("freePanel", &LevelSelection::freePanel)
        .field("levelHand", &LevelSelection::levelHand)
        .field("levelHolder", &LevelSelection::levelHolder)
        .field("totalEarn", &LevelSelection::totalEarn)
        .field("unlockLevelNum", &LevelSelection::unlockLevelNum)
        .field("levelNumber", &LevelSelection::levelNumber)
        .field("description", &LevelSelection::description)
        .field("message", &LevelSelection::message)
        .field("IsFreeCash", &LevelSelection::IsFreeCash)
        .method("LoadLevel", &LevelSelection::LoadLevel)
        .method("OnPlay", &LevelSelection::OnPlay)
        .method("BackButton", &LevelSelection::BackButton)
        .method("OnHand", &LevelSelection::OnHand)
        .method("FreeCashPanelShow", &LevelSelection::FreeCashPanelShow)
        .method("FreeCashPanelBack", &LevelSelection::FreeCashPanelBack)
        .method("WatchVideo", &LevelSelection::WatchVideo)
        .method("unlockLevels", &LevelSelection::unlockLevels);
}

void LevelSelection::awake() {
    instance = this;
    // Undoes a time scale, such as a pause's 0, that an earlier scene may have left on the clock.
    world().clock().setTimeScale(1);
}

void LevelSelection::start() {
    rt::Prefs& prefs = world().prefs();
    // Below 1 is as unset: a damaged or hand-edited store must not lock every level for good.
    if (int stored = prefs.getInt(key::kUnlockedLevel); stored < 1) {
        // A stored 0 is repaired without a warning; only a negative value is logged.
        if (stored < 0)
            log().warning("LevelSelection: the stored UnlockedLevel " + std::to_string(stored) +
                          " is below 1; level 1 is playable");
        prefs.setInt(key::kUnlockedLevel, 1);
    }
    unlockLevelNum = prefs.getInt(key::kUnlockedLevel);
    levelHand->setActive(prefs.getInt(key::kLevelHand) != 1);
    unlockLevels(unlockLevelNum);
    // Once the last level is done "UnlockedLevel" is one past the list: the last level is chosen then.
    levelNumber = std::clamp(unlockLevelNum, 1, std::max(levelCount(), 1));
    typeDescription(levelNumber);
    // Needed when every level is done: with 10 levels and 11 stored, unlockLevels() finds no
    // button 11 and chooses none, while levelNumber is clamped to 10.
    choose(levelNumber, true);
}

void LevelSelection::update() {
    totalEarn->text = menu::cashText(world().prefs().getInt(key::kTotalEarning));
    if (!world().input().backDown()) return;
    if (IsFreeCash)
        FreeCashPanelBack();
    else
        BackButton();
}

rt::SceneObject* LevelSelection::button(int number) const {
    return number >= 1 && number <= levelCount() ? levelHolder[number - 1].get() : nullptr;
}

void LevelSelection::mark(rt::SceneObject& level, int child, bool shown) const {
    level.child(child).setActive(shown);
}

// Numbers outside the list are ignored; a button without BubbleFast is marked but does not pulse.
void LevelSelection::choose(int number, bool shown) {
    rt::SceneObject* level = button(number);
    if (!level) return;
    mark(*level, kSelectionMarker, shown);
    if (auto* pulse = level->getComponent<BubbleFast>()) pulse->setEnabled(shown);
}

void LevelSelection::typeDescription(int number) {
    // message is sized apart from levelHolder, so a level may lack a text; the description is then
    // left untouched.
    if (number < 1 || number > static_cast<int>(message.size())) return;
    description->Typer(message[number - 1], kDescriptionDelay);
}

// The first loop reads the field unlockLevelNum and the rest the argument, so start() sets the
// field before the call. With 3 for both, levels 1 and 2 get the completed marker, buttons 1 to 3
// are enabled and lose their lock, and level 3 is marked newest and chosen.
void LevelSelection::unlockLevels(int num) {
    // Written so that no bound is computed from the stored value: "UnlockedLevel" may hold any int.
    for (int i = 0; i < levelCount() && i + 2 <= unlockLevelNum; ++i) {
        mark(*levelHolder[i], kNewestMarker, false);
        mark(*levelHolder[i], kCompletedMarker, true);
    }
    for (int i = 0; i < levelCount() && i < num; ++i) {
        if (auto* press = levelHolder[i]->getComponent<rt::Button>()) press->setEnabled(true);
        mark(*levelHolder[i], kLock, false);
    }
    if (rt::SceneObject* newest = button(num)) {
        mark(*newest, kNewestMarker, true);
        choose(num, true);
    }
}

void LevelSelection::LoadLevel(int number) {
    // Checked before any marker is cleared, so a bad number leaves the current choice as it was.
    if (!button(number)) {
        log().warning("LevelSelection: there is no level " + std::to_string(number));
        return;
    }
    for (int n = 1; n <= levelCount(); ++n) choose(n, false);
    choose(number, true);
    typeDescription(number);
    levelNumber = number;
}

void LevelSelection::OnPlay() {
    // A level above the unlocked ones is not stored: the level keeps the one played before.
    if (unlockLevelNum >= levelNumber) world().prefs().setInt(key::kLevel, levelNumber);
    menu::leaveThroughLoadingScreen(*this, *loading, scene::kGamePlay);
}

void LevelSelection::BackButton() {
    menu::leaveThroughLoadingScreen(*this, *loading, scene::kAmbulanceSelection);
}

void LevelSelection::OnHand() {
    // Once this is 1, start() hides the hand on later visits.
    world().prefs().setInt(key::kLevelHand, 1);
    levelHand->setActive(false);
}

void LevelSelection::FreeCashPanelShow() {
    IsFreeCash = true;
    freePanel->setActive(true);
}

void LevelSelection::FreeCashPanelBack() {
    IsFreeCash = false;
    freePanel->setActive(false);
}

void LevelSelection::WatchVideo() {
    // The panel stays open when the request answers false, as it does offline.
    if (menu::requestFreeCash(*this)) FreeCashPanelBack();
}

}  // namespace game
