/*
 * Steps through the vehicles by index and sells those not yet owned, with the balance and
 * ownership kept in the preferences. The arrow handlers go through show(), which sets
 * `activeObjectIdx` and switches the price and spec objects; update() reads that index each frame
 * to refresh the arrows and the buy, play and lock objects. A purchase runs from UnlockVehicle()
 * through buy(), and a refused one opens the insufficient-cash panel. NextBtnFun() stores the
 * chosen vehicle just before the screen is left.
 */
#include "menus/car_change.h"

#include <optional>
#include <string>

#include "platform/scene_object.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "progress/cash.h"
#include "progress/keys.h"
#include "progress/scene_names.h"

namespace game {

namespace {
constexpr rt::Vec2 kInsufficientPunch{1.0f, 1.0f};
// The lock display covers the three ambulances of this screen.
constexpr int kLockedDisplayCount = 3;
}  // namespace

void CarChange::describe(rt::Describer<CarChange>& d) {
    d.base<rt::Component>()
        .field("totalEarningTxt", &CarChange::totalEarningTxt)
        .field("activeObjectIdx", &CarChange::activeObjectIdx)
        .field("rightButton", &CarChange::rightButton)
        .field("leftButton", &CarChange::leftButton)
        .field("carList", &CarChange::carList)
        .field("car_Specs", &CarChange::car_Specs)
        .field("car_Price", &CarChange::car_Price)
        .field("Vehicle2Price", &CarChange::Vehicle2Price)
        .field("Vehicle3Price", &CarChange::Vehicle3Price)
        .field("buyBtn", &CarChange::buyBtn)
        .field("lockButton", &CarChange::lockButton)
        .field("playbtnl", &CarChange::playbtnl)
        .field("insuficientCash", &CarChange::insuficientCash)
        .field("loading", &CarChange::loading)
        .field("freeCashPanel", &CarChange::freeCashPanel)
        .field("isfreeCashPanel", &CarChange::isfreeCashPanel)
        .method("LeftFun", &CarChange::LeftFun)
        .method("RightFun", &CarChange::RightFun)
        .method("UnlockVehicle", &CarChange::UnlockVehicle)
        .method("InsufficientBack", &CarChange::InsufficientBack)
        .method("NextBtnFun", &CarChange::NextBtnFun)
        .method("WatchAdShow", &CarChange::WatchAdShow)
        .method("OnFreeCashPanel", &CarChange::OnFreeCashPanel)
        .method("OnFreeCashBack", &CarChange::OnFreeCashBack)
        .method("BackButton", &CarChange::BackButton);
}

void CarChange::start() {
    world().device().setSleepTimeout(rt::Device::kNeverSleep);
    world().clock().setTimeScale(1);
    // Sets the same kind of flag that buy() writes for the other two, so the first vehicle needs
    // no purchase.
    world().prefs().setInt(key::kVehicle1, 1);
}

void CarChange::update() {
    totalEarningTxt->text = menu::cashText(world().prefs().getInt(key::kTotalEarning));
    menu::setArrows(*leftButton, *rightButton, activeObjectIdx, 0, lastIndex());
    showLocks();
    if (world().input().backDown()) BackButton();
}

void CarChange::showLocks() {
    // Outside 0 to 2 the three objects keep their last state, as no ownership key is looked up.
    if (activeObjectIdx < 0 || activeObjectIdx >= kLockedDisplayCount) return;
    bool own = world().prefs().getInt(key::vehicleOwnedKey(activeObjectIdx)) != 0;
    buyBtn->setActive(!own);
    playbtnl->setActive(own);
    lockButton->setActive(!own);
}

void CarChange::BackButton() {
    // An open free-cash panel takes the first back press; the screen is left only on the next one.
    if (isfreeCashPanel) {
        OnFreeCashBack();
        return;
    }
    menu::leaveThroughLoadingScreen(*this, *loading, scene::kMainMenuNoSpace);
}

void CarChange::show(int index) {
    activeObjectIdx = index;
    for (size_t i = 0; i < car_Price.size(); ++i) {
        car_Price[i]->setActive(false);
        if (i < car_Specs.size()) car_Specs[i]->setActive(false);
    }
    // The two lists may be shorter than `carList`, so an index past the end shows nothing from
    // that list.
    if (index < static_cast<int>(car_Price.size())) car_Price[index]->setActive(true);
    if (index < static_cast<int>(car_Specs.size())) car_Specs[index]->setActive(true);
}

void CarChange::LeftFun() {
    // With three vehicles, 0 wraps to 2, and 2 goes to 1.
    show(activeObjectIdx <= 0 ? lastIndex() : activeObjectIdx - 1);
}

void CarChange::RightFun() {
    show(activeObjectIdx >= lastIndex() ? 0 : activeObjectIdx + 1);
}

// Charges `price` and records ownership under `key`. False means nothing was written, either
// because afterPaying() gave no remaining balance or because the vehicle is already owned.
bool CarChange::buy(std::string_view key, int price) {
    rt::Prefs& prefs = world().prefs();
    std::optional<int> left = afterPaying(prefs.getInt(key::kTotalEarning), price);
    if (!left || prefs.getInt(key) != 0) return false;
    prefs.setInt(key::kTotalEarning, *left);
    // Both objects switch at once; `lockButton` waits for showLocks() in the next update.
    buyBtn->setActive(false);
    playbtnl->setActive(true);
    prefs.setInt(key, 1);
    return true;
}

void CarChange::UnlockVehicle() {
    // Indexes 1 and 2 have a price field; for every other index the price is 0.
    int price = activeObjectIdx == 1 ? Vehicle2Price : activeObjectIdx == 2 ? Vehicle3Price : 0;
    if (!forSale(price)) {
        log().warning("CarChange: vehicle " + std::to_string(activeObjectIdx) +
                      " has no valid price; it is not for sale");
        return;
    }
    // A completed purchase returns here, so the panel below opens only when buy() refused or
    // neither index matched.
    if (activeObjectIdx == 1 && buy(key::kVehicle2, Vehicle2Price)) return;
    if (activeObjectIdx == 2 && buy(key::kVehicle3, Vehicle3Price)) return;
    insuficientCash->setActive(true);
    insufficientPunch_.playOnItself(*insuficientCash, kInsufficientPunch);
}

void CarChange::InsufficientBack() {
    insuficientCash->setActive(false);
}

void CarChange::NextBtnFun() {
    // Counted from 1, unlike the main vehicle selection: saved games made on this screen hold it so.
    world().prefs().setInt(key::kVehicle, activeObjectIdx + 1);
    menu::leaveThroughLoadingScreen(*this, *loading, scene::kLevelSelection);
}

void CarChange::WatchAdShow() {
    // The panel closes only if the request returns true; otherwise it stays up for another try.
    if (menu::requestFreeCash(*this)) OnFreeCashBack();
}

void CarChange::OnFreeCashPanel() {
    isfreeCashPanel = true;
    freeCashPanel->setActive(true);
}

void CarChange::OnFreeCashBack() {
    isfreeCashPanel = false;
    freeCashPanel->setActive(false);
}

}  // namespace game
