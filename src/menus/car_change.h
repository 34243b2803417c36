// CarChange: another vehicle chooser, for three ambulances. Wrap-around arrows, a lock display, a
// purchase for cash with an insufficient-cash panel that punches itself, a free-cash panel, and the
// way on to level selection. It stores "Vehicle" counted from 1, as saved games made with it hold it.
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

class CarChange final : public rt::Component {
    RT_CLASS(CarChange)
public:
    static void describe(rt::Describer<CarChange>& d);

    rt::Ref<rt::Text> totalEarningTxt;
    int activeObjectIdx = 0;
    rt::Ref<rt::Button> rightButton;
    rt::Ref<rt::Button> leftButton;
    std::vector<rt::Ref<rt::SceneObject>> carList;
    std::vector<rt::Ref<rt::SceneObject>> car_Specs;
    std::vector<rt::Ref<rt::SceneObject>> car_Price;
    int Vehicle2Price = 0;
    int Vehicle3Price = 0;
    rt::Ref<rt::SceneObject> buyBtn;
    rt::Ref<rt::SceneObject> lockButton;
    rt::Ref<rt::SceneObject> playbtnl;
    rt::Ref<rt::SceneObject> insuficientCash;
    rt::Ref<rt::SceneObject> loading;
    rt::Ref<rt::SceneObject> freeCashPanel;

    void start() override;
    void update() override;

    void LeftFun();
    void RightFun();
    void UnlockVehicle();
    void InsufficientBack();
    void NextBtnFun();
    void WatchAdShow();
    void OnFreeCashPanel();
    void OnFreeCashBack();
    // The on-screen way back, for devices without a back key: what the back key does.
    void BackButton();

private:
    int lastIndex() const { return static_cast<int>(carList.size()) - 1; }
    void showLocks();
    void show(int index);
    bool buy(std::string_view key, int price);

    bool isfreeCashPanel = false;
    menu::PanelPunch insufficientPunch_;
};

}  // namespace game
