// TruckSelectionScript: a chooser of three coloured ambulances (orange, always owned; red; white) with
// unlock and not-enough-cash dialogs that slide on screen ("ExitDown") and off it ("ExitUp"). It keeps
// its choice in its own keys and never writes "Vehicle".
#pragma once

#include <vector>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/ref.h"

namespace rt {
class Camera;
class SceneObject;
class Text;
}  // namespace rt

namespace game {

class TruckSelectionScript final : public rt::Component {
    RT_CLASS(TruckSelectionScript)
public:
    static void describe(rt::Describer<TruckSelectionScript>& d);

    rt::Ref<rt::Camera> HudCamera;
    rt::Ref<rt::Text> totalEarningTxt;
    // 0: the red ambulance's lock, 1: the white one's.
    std::vector<rt::Ref<rt::SceneObject>> lockedImage;
    rt::Ref<rt::SceneObject> cashDialog;
    rt::Ref<rt::SceneObject> unlockDialog;
    int Truck2Price = 0;
    int Truck3Price = 0;
    // The ambulance the unlock dialog offers: 2 red, 3 white.
    int selectedBus = 0;
    rt::AudioClip selectSound;
    // Details of the orange, red and white ambulance.
    std::vector<rt::Ref<rt::SceneObject>> Details;
    rt::Ref<rt::SceneObject> nextbutton;

    static constexpr int kRed = 2;
    static constexpr int kWhite = 3;
    // The dialogs' clips: sliding on screen and off it.
    static constexpr const char* kOnScreen = "ExitDown";
    static constexpr const char* kOffScreen = "ExitUp";

    void start() override;
    void update() override;

    void RedAmbulanceFun();
    void WhiteAmbulanceFun();
    void OrangeAmbulanceFun();
    void UnlockYesbtnDlg();
    void UnlockNobtnDlg();
    void CashOkbtnDlg();
    void NextButton();
    void backbutton();

private:
    void choose(int bus, int detailsShown);
    void showDetails(int shown);
    void storeChoice(int bus);
    void play(rt::SceneObject& dialog, std::string_view clip);

    // An unlock has been confirmed on this visit: red and white open no more dialogs.
    bool nmbrofClicks = false;
};

}  // namespace game
