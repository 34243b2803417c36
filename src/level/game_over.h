// GameOver: the result screen. It shows how the last level ended, pays its earning into the player's
// cash, unlocks the next level after the newest one was completed, and leads on to the next level
// (through level selection), the same level again or the main menu, each with its ad rotation.
#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace rt {
class SceneObject;
class Text;
}  // namespace rt

namespace game {

class GameOver final : public rt::Component {
    RT_CLASS(GameOver)
public:
    static void describe(rt::Describer<GameOver>& d);

    rt::Ref<rt::SceneObject> crash;
    rt::Ref<rt::SceneObject> timeUp;
    rt::Ref<rt::SceneObject> levelComplete;
    rt::Ref<rt::SceneObject> loading;
    rt::Ref<rt::SceneObject> nextButton;
    rt::Ref<rt::Text> totalEarningTxt;
    rt::Ref<rt::Text> timeTxt;

    void start() override;
    void update() override;

    void NextBtnFun();
    void RestartBtnFun();
    void HomeBtnFun();

private:
    // The back key is read as held; one press asks for level selection once, since each new load
    // request would drop the one under way.
    bool backAnswered_ = false;
};

}  // namespace game
