/*
 * Runs a chooser in which a press on an ambulance shows its details and, if it is owned, stores it
 * as the choice and reveals the next button. A locked one that can be paid for takes two steps:
 * choose() remembers it in selectedBus and slides the unlock dialog in, and the yes handler later
 * pays for the remembered one. Balance, ownership and choice live in the preferences, which the
 * handlers read afresh instead of keeping copies.
 */
#include "menus/truck_selection_script.h"

#include <optional>
#include <string>

#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/scene_object.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "progress/cash.h"
#include "progress/keys.h"
#include "progress/scene_names.h"

namespace game {

namespace {
constexpr int kOrange = 1;

// What buying one of the two locked ambulances involves.
struct Offer {
    std::string_view owned;
    int price;
    int lock;  // its entry in lockedImage
};
}  // namespace

void TruckSelectionScript::describe(rt::Describer<TruckSelectionScript>& d) {
    d.base<rt::Component>()
        .field("HudCamera", &TruckSelectionScript::HudCamera)
        .field("totalEarningTxt", &TruckSelectionScript::totalEarningTxt)
        .field("lockedImage", &TruckSelectionScript::lockedImage)
        .field("cashDialog", &TruckSelectionScript::cashDialog)
        .clips({kOnScreen, kOffScreen})
        .field("unlockDialog", &TruckSelectionScript::unlockDialog)
        .clips({kOnScreen, kOffScreen})
        .field("Truck2Price", &TruckSelectionScript::Truck2Price)
        .field("Truck3Price", &TruckSelectionScript::Truck3Price)
        .field("selectedBus", &TruckSelectionScript::selectedBus)
        .field("selectSound", &TruckSelectionScript::selectSound)
        .field("Details", &TruckSelectionScript::Details)
        .field("nextbutton", &TruckSelectionScript::nextbutton)
        .field("nmbrofClicks", &TruckSelectionScript::nmbrofClicks)
        .method("RedAmbulanceFun", &TruckSelectionScript::RedAmbulanceFun)
        .method("WhiteAmbulanceFun", &TruckSelectionScript::WhiteAmbulanceFun)
        .method("OrangeAmbulanceFun", &TruckSelectionScript::OrangeAmbulanceFun)
        .method("UnlockYesbtnDlg", &TruckSelectionScript::UnlockYesbtnDlg)
        .method("UnlockNobtnDlg", &TruckSelectionScript::UnlockNobtnDlg)
        .method("CashOkbtnDlg", &TruckSelectionScript::CashOkbtnDlg)
        .method("NextButton", &TruckSelectionScript::NextButton)
        .method("backbutton", &TruckSelectionScript::backbutton);
}

// Orange is marked as owned on each start, which OrangeAmbulanceFun() relies on. Locks are only
// switched on here, so the lock of an ambulance already owned stays as the scene has it.
void TruckSelectionScript::start() {
    rt::Prefs& prefs = world().prefs();
    prefs.setInt(key::kAmbulanceOrange, 1);
    if (prefs.getInt(key::kAmbulanceRed) == 0) lockedImage[0]->setActive(true);
    if (prefs.getInt(key::kAmbulanceWhite) == 0) lockedImage[1]->setActive(true);
}

void TruckSelectionScript::update() {
    // Written every frame, so a payment shows up without the purchase code touching the label.
    totalEarningTxt->text = " " + std::to_string(world().prefs().getInt(key::kTotalEarning)) + " $";
}

// A dialog without an animation is logged and stays where it is; the caller goes on regardless.
void TruckSelectionScript::play(rt::SceneObject& dialog, std::string_view clip) {
    if (rt::Animation* animation = dialog.getComponent<rt::Animation>())
        animation->play(clip);
    else
        log().error("TruckSelectionScript: \"" + dialog.path() + "\" has no animation to play \"" +
                    std::string(clip) + "\"");
}

void TruckSelectionScript::showDetails(int shown) {
    for (int i = 0; i < static_cast<int>(Details.size()); ++i) Details[i]->setActive(i == shown);
}

// The three keys are written together so that at most one holds 1: choosing white, for example,
// gives red 0, white 1 and orange 0.
void TruckSelectionScript::storeChoice(int bus) {
    rt::Prefs& prefs = world().prefs();
    prefs.setInt(key::kRed, bus == kRed ? 1 : 0);
    prefs.setInt(key::kWhite, bus == kWhite ? 1 : 0);
    prefs.setInt(key::kOrange, bus == kOrange ? 1 : 0);
}

void TruckSelectionScript::choose(int bus, int detailsShown) {
    const bool red = bus == kRed;
    rt::Prefs& prefs = world().prefs();
    std::string_view owned = red ? key::kAmbulanceRed : key::kAmbulanceWhite;
    int price = red ? Truck2Price : Truck3Price;
    // The price matters only while the ambulance is locked: one already owned can still be chosen
    // without a valid price.
    if (!forSale(price) && prefs.getInt(owned) == 0) {
        log().warning("TruckSelectionScript: this ambulance has no valid price; it is not for sale");
    } else if (!nmbrofClicks && prefs.getInt(owned) == 0) {
        if (!afterPaying(prefs.getInt(key::kTotalEarning), price)) {
            play(*cashDialog, kOnScreen);
        } else {
            // The yes handler takes no argument, so this is how it learns which ambulance the
            // dialog is about.
            selectedBus = bus;
            play(*unlockDialog, kOnScreen);
        }
    }
    // A locked ambulance skips this, so the stored choice remains the last one made and just the
    // details change.
    if (prefs.getInt(owned) == 1) {
        storeChoice(bus);
        nextbutton->setActive(true);
    }
    showDetails(detailsShown);
}

void TruckSelectionScript::RedAmbulanceFun() {
    choose(kRed, 1);
}

void TruckSelectionScript::WhiteAmbulanceFun() {
    // The white ambulance shows its own details.
    choose(kWhite, 2);
}

void TruckSelectionScript::OrangeAmbulanceFun() {
    if (world().prefs().getInt(key::kAmbulanceOrange) != 1) return;
    storeChoice(kOrange);
    showDetails(0);
    nextbutton->setActive(true);
}

void TruckSelectionScript::UnlockYesbtnDlg() {
    if (selectedBus != kRed && selectedBus != kWhite) return;
    const Offer offer = selectedBus == kRed ? Offer{key::kAmbulanceRed, Truck2Price, 0}
                                            : Offer{key::kAmbulanceWhite, Truck3Price, 1};
    rt::Prefs& prefs = world().prefs();
    // The balance is checked again here, at the moment of payment, and not taken over from the
    // check that opened the dialog. A balance of 500 at a price of 300 leaves 200; at a price of
    // 600 there is no value and the branch below refuses.
    std::optional<int> left = afterPaying(prefs.getInt(key::kTotalEarning), offer.price);
    // One confirmation, one payment: a press while the dialog leaves the screen finds it bought, and
    // a balance that no longer covers the price is never taken below zero.
    if (prefs.getInt(offer.owned) != 0 || !left) {
        play(*unlockDialog, kOffScreen);
        // Tells the two refusals apart: still locked means too little cash, while already owned
        // needs no message.
        if (prefs.getInt(offer.owned) == 0) play(*cashDialog, kOnScreen);
        return;
    }
    nmbrofClicks = true;
    lockedImage[offer.lock]->setActive(false);
    prefs.setInt(key::kTotalEarning, *left);
    play(*unlockDialog, kOffScreen);
    prefs.setInt(offer.owned, 1);
    // The ambulance just bought becomes the choice at once, so the player can go on without
    // picking it a second time.
    storeChoice(selectedBus);
    nextbutton->setActive(true);
}

void TruckSelectionScript::UnlockNobtnDlg() {
    play(*unlockDialog, kOffScreen);
}

void TruckSelectionScript::CashOkbtnDlg() {
    play(*cashDialog, kOffScreen);
}

void TruckSelectionScript::NextButton() {
    // The load is asked for first, so a camera without an audio source costs the sound and not the
    // scene change.
    world().scenes().load(scene::kLevelSelection);
    if (rt::AudioSource* source = HudCamera->getComponent<rt::AudioSource>())
        source->playOneShot(selectSound);
    else
        log().error("TruckSelectionScript: the camera \"" + HudCamera->object().path() +
                    "\" has no audio source for the select sound");
}

void TruckSelectionScript::backbutton() {
    world().scenes().load(scene::kMainMenu);
}

}  // namespace game
