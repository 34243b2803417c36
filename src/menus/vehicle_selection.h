// VehicleSelection: browse the ambulances, buy a locked one with cash, and go on with an owned one to
// level selection. The models on show are the scene's business (see Turntable).
#pragma once

#include <vector>

#include "menus/menu_actions.h"
#include "platform/component.h"
#include "platform/ref.h"

namespace rt {
class Button;
class SceneObject;
class Text;
}  // namespace rt

namespace game {

class VehicleSelection final : public rt::Component {
    RT_CLASS(VehicleSelection)
public:
    static void describe(rt::Describer<VehicleSelection>& d);
    static rt::Ref<VehicleSelection> instance;

    bool isLocked = false;
    bool isInsuff = false;
    bool isFreeCash = false;
    rt::Ref<rt::Text> totalEarningTxt;
    int activeObjectIdx = 0;
    rt::Ref<rt::Button> rightButton;
    rt::Ref<rt::Button> leftButton;
    rt::Ref<rt::Button> buyBtn;
    std::vector<rt::Ref<rt::SceneObject>> car_Price;
    std::vector<rt::Ref<rt::SceneObject>> carSelect;
    rt::Ref<rt::Text> speed;
    rt::Ref<rt::Text> handling;
    rt::Ref<rt::Text> acce;
    rt::Ref<rt::Text> grip;
    rt::Ref<rt::Text> price;
    std::vector<int> vehiclesPrices;
    std::vector<int> _speed;
    std::vector<int> _handling;
    std::vector<int> _acce;
    std::vector<int> _grip;
    rt::Ref<rt::SceneObject> insuficientCash;
    rt::Ref<rt::SceneObject> playButton;
    rt::Ref<rt::SceneObject> owned;
    rt::Ref<rt::SceneObject> vehicleLockImage;
    rt::Ref<rt::SceneObject> freeCashPanel;
    rt::Ref<rt::SceneObject> loading;

    void awake() override;
    void start() override;
    void update() override;

    void LeftFun();
    void RightFun();
    void UnlockVehicle();
    void OKFun();
    void Play();
    void BackButton();
    void OnFreeCashPanel();
    void OnFreeCashBack();
    void OnWatchVideo();

    void SetLeftRightButtons(int number, int min, int max);
    void SetLocks();

private:
    int vehicleCount() const { return static_cast<int>(carSelect.size()); }
    bool ownedAt(int index) const;
    // The scene's price of the vehicle at `index`; negative when it has none (not for sale).
    int priceOf(int index) const;
    void showStats(int index);
    void browse(int step);

    menu::PanelPunch insufficientPunch_, freeCashPunch_;
};

}  // namespace game
