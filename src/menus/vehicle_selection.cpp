/*
 * Runs the vehicle shop: the arrows move activeObjectIdx, and prices, stats, locks and purchases
 * follow from that index. Each frame update() rewrites the balance, the arrows and the lock
 * display, so a handler that changes the stored values need not redraw them all itself. The flags
 * isInsuff and isFreeCash record which panel is open and decide what the back key does, while
 * isLocked, set by SetLocks(), decides whether Play() goes on to the level selection.
 */
#include "menus/vehicle_selection.h"

#include "ads/ads_loader.h"
#include "platform/scene_object.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "progress/cash.h"
#include "progress/keys.h"
#include "progress/scene_names.h"

namespace game {

rt::Ref<VehicleSelection> VehicleSelection::instance;

namespace {
constexpr float kFreeCashPunchSeconds = 1.0f;

// The lists may be shorter than the index being shown; one past the end gives the fallback, so for
// a list of 10 and 20 an index of 5 reads as 0 and nothing is read out of bounds.
int at(const std::vector<int>& list, int index, int fallback = 0) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : fallback;
}

// A vehicle the scene gives no price, or a negative one, is not for sale: buying it would pay the
// player instead.
constexpr int kNoPrice = -1;

// A negative price, which priceOf() gives for a missing entry, becomes a dash; a price of 0 still
// reads "0 xp".
std::string priceText(int price) {
    return price >= 0 ? menu::cashText(price) : "\u2014";
}
}  // namespace

void VehicleSelection::describe(rt::Describer<VehicleSelection>& d) {
    d.base<rt::Component>()
        .field("instance", &VehicleSelection::instance)
        .field("isLocked", &VehicleSelection::isLocked)
        .field("isInsuff", &VehicleSelection::isInsuff)
        .field("isFreeCash", &VehicleSelection::isFreeCash)
        .field("totalEarningTxt", &VehicleSelection::totalEarningTxt)
        .field("activeObjectIdx", &VehicleSelection::activeObjectIdx)
        .field("rightButton", &VehicleSelection::rightButton)
        .field("leftButton", &VehicleSelection::leftButton)
        .field("buyBtn", &VehicleSelection::buyBtn)
        .field("car_Price", &VehicleSelection::car_Price)
        .field("carSelect", &VehicleSelection::carSelect)
        .field("speed", &VehicleSelection::speed)
        .field("handling", &VehicleSelection::handling)
        .field("acce", &VehicleSelection::acce)
        .field("grip", &VehicleSelection::grip)
        .field("price", &VehicleSelection::price)
        .field("vehiclesPrices", &VehicleSelection::vehiclesPrices)
        .field("_speed", &VehicleSelection::_speed)
        .field("_handling", &VehicleSelection::_handling)
        .field("_acce", &VehicleSelection::_acce)
        .field("_grip", &VehicleSelection::_grip)
        .field("insuficientCash", &VehicleSelection::insuficientCash)
        .field("playButton", &VehicleSelection::playButton)
        .field("owned", &VehicleSelection::owned)
        .field("vehicleLockImage", &VehicleSelection::vehicleLockImage)
        .field("freeCashPanel", &VehicleSelection::freeCashPanel)
        .field("loading", &VehicleSelection::loading)
        .method("SetLeftRightButtons", &VehicleSelection::SetLeftRightButtons)
        .method("LeftFun", &VehicleSelection::LeftFun)
        .method("RightFun", &VehicleSelection::RightFun)
        .method("UnlockVehicle", &VehicleSelection::UnlockVehicle)
        .method("OKFun", &VehicleSelection::OKFun)
        .method("Play", &VehicleSelection::Play)
        .method("BackButton", &VehicleSelection::BackButton)
        .method("OnFreeCashPanel", &VehicleSelection::OnFreeCashPanel)
        .method("OnFreeCashBack", &VehicleSelection::OnFreeCashBack)
        .method("OnWatchVideo", &VehicleSelection::OnWatchVideo)
        .method("SetLocks", &VehicleSelection::SetLocks);
}

void VehicleSelection::awake() {
    world().clock().setTimeScale(1);
    world().device().setSleepTimeout(rt::Device::kNeverSleep);
}

void VehicleSelection::start() {
    instance = this;
    // UnlockVehicle() refuses index 0, so the first vehicle's ownership has to come from here.
    world().prefs().setInt(key::kVehicle1, 1);
    showStats(activeObjectIdx);
}

void VehicleSelection::update() {
    totalEarningTxt->text = menu::cashText(world().prefs().getInt(key::kTotalEarning));
    SetLeftRightButtons(activeObjectIdx, 0, vehicleCount() - 1);
    SetLocks();
    // While the not-enough-cash panel is open the back key does nothing, and OKFun() is the way
    // out. With the free-cash panel open the key closes that panel, and a further press leaves the
    // screen.
    if (!world().input().backDown() || isInsuff) return;
    if (isFreeCash) {
        OnFreeCashBack();
    } else {
        menu::leaveThroughLoadingScreen(*this, *loading, scene::kMainMenu);
    }
}

void VehicleSelection::showStats(int index) {
    speed->text = std::to_string(at(_speed, index)) + " km";
    handling->text = std::to_string(at(_handling, index)) + " %";
    acce->text = std::to_string(at(_acce, index)) + " m/s2";
    grip->text = std::to_string(at(_grip, index)) + " watt";
}

void VehicleSelection::SetLeftRightButtons(int number, int min, int max) {
    menu::setArrows(*leftButton, *rightButton, number, min, max);
}

// A missing entry comes back as -1 and not as 0, so it can be told from a stated price of 0.
int VehicleSelection::priceOf(int index) const {
    return at(vehiclesPrices, index, kNoPrice);
}

// An index without an ownership key counts as not owned, and the preferences are not asked for an
// empty key.
bool VehicleSelection::ownedAt(int index) const {
    std::string_view key = key::vehicleOwnedKey(index);
    return !key.empty() && world().prefs().getInt(key) != 0;
}

void VehicleSelection::SetLocks() {
    // Every vehicle with an ownership key ("Vehicle1" … "Vehicle6") shows its lock state; one that is
    // not for sale shows no buy button.
    int i = activeObjectIdx;
    // Without a key the whole display, isLocked included, keeps its last state.
    if (key::vehicleOwnedKey(i).empty()) return;
    bool own = ownedAt(i);
    buyBtn->object().setActive(!own && forSale(priceOf(i)));
    // Play() reads this flag and not the preferences, so a purchase opens the way to play only
    // once an update has passed through here.
    isLocked = !own;
    playButton->setActive(own);
    vehicleLockImage->setActive(!own);
    owned->setActive(own);
    // All tags go off first, so none is left over from the vehicle shown before; an index past the
    // end of car_Price shows no tag.
    for (auto& tag : car_Price) tag->setActive(false);
    if (!own && i < static_cast<int>(car_Price.size())) car_Price[i]->setActive(true);
}

// Both arrow handlers come through here. With six vehicles, a right press at index 5 asks for 6
// and changes nothing. Price and stats are written here because update() does not refresh them.
void VehicleSelection::browse(int step) {
    int next = activeObjectIdx + step;
    // The arrows stop at the ends; a press that would leave the list is ignored.
    if (next < 0 || next >= vehicleCount()) return;
    activeObjectIdx = next;
    price->text = priceText(priceOf(next));
    showStats(next);
}

void VehicleSelection::LeftFun() {
    browse(-1);
}

void VehicleSelection::RightFun() {
    browse(+1);
}

void VehicleSelection::UnlockVehicle() {
    int i = activeObjectIdx;
    std::string_view key = key::vehicleOwnedKey(i);
    // The first vehicle is never sold, and one already bought is not bought again.
    if (key.empty() || i == 0 || ownedAt(i)) return;
    rt::Prefs& prefs = world().prefs();
    int cost = priceOf(i);
    if (!forSale(cost)) {
        log().warning("VehicleSelection: vehicle " + std::to_string(i) +
                      " has no valid price; it is not for sale");
        return;
    }
    // A value means that the balance covers the cost: 1000 at a cost of 400 leaves 600 to store.
    // Without one, control falls through to the panel below and no preference is written.
    if (std::optional<int> left = afterPaying(prefs.getInt(key::kTotalEarning), cost)) {
        prefs.setInt(key::kTotalEarning, *left);
        prefs.setInt(key, 1);
        prefs.setInt(key::kCar, saturatingAdd(prefs.getInt(key::kCar), 1));
        vehicleLockImage->setActive(false);
        // Gone at once, not only at the next frame's lock display: a second press cannot buy again.
        buyBtn->object().setActive(false);
        return;
    }
    // Holds the back key in update() until OKFun() clears it, so flag and panel have to change
    // together.
    isInsuff = true;
    insuficientCash->setActive(true);
    insufficientPunch_.play(*insuficientCash, menu::kPanelPunch);
}

void VehicleSelection::OKFun() {
    isInsuff = false;
    insuficientCash->setActive(false);
}

void VehicleSelection::Play() {
    if (AdsLoader* loader = menu::ads(*this)) loader->First_Ads_Iteration();
    if (isLocked) return;
    // Stored before the scene change is asked for, and past the lock test, so a press on a locked
    // vehicle leaves the stored choice alone.
    world().prefs().setInt(key::kVehicle, activeObjectIdx);
    menu::leaveThroughLoadingScreen(*this, *loading, scene::kLevelSelection);
}

void VehicleSelection::BackButton() {
    menu::leaveThroughLoadingScreen(*this, *loading, scene::kMainMenu);
}

void VehicleSelection::OnFreeCashPanel() {
    isFreeCash = true;
    freeCashPanel->setActive(true);
    freeCashPunch_.play(*freeCashPanel, menu::kPanelPunch, kFreeCashPunchSeconds);
}

void VehicleSelection::OnFreeCashBack() {
    isFreeCash = false;
    freeCashPanel->setActive(false);
}

void VehicleSelection::OnWatchVideo() {
    // Offline the request answers false and the panel stays open, so the player can try again from
    // it.
    if (menu::requestFreeCash(*this)) OnFreeCashBack();
}

}  // namespace game
