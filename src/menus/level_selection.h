// LevelSelection: one button per level; levels up to the newest unlocked one can be chosen, the chosen
// one is marked, pulses and has its description typed out, and play starts it.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"

namespace rt {
class SceneObject;
class Text;
}  // namespace rt

namespace game {

class Typing1;

class LevelSelection final : public rt::Component {
    RT_CLASS(LevelSelection)
public:
    static void describe(rt::Describer<LevelSelection>& d);
    static rt::Ref<LevelSelection> instance;

    // Children of each level button, by index.
    static constexpr int kNewestMarker = 0;
    static constexpr int kCompletedMarker = 1;
    static constexpr int kLock = 2;
    static constexpr int kSelectionMarker = 3;

    rt::Ref<rt::SceneObject> loading;
    rt::Ref<rt::SceneObject> freePanel;
    rt::Ref<rt::SceneObject> levelHand;
    std::vector<rt::Ref<rt::SceneObject>> levelHolder;
    rt::Ref<rt::Text> totalEarn;
    int unlockLevelNum = 0;
    int levelNumber = 0;
    rt::Ref<Typing1> description;
    std::vector<std::string> message;

    void awake() override;
    void start() override;
    void update() override;

    void LoadLevel(int number);
    void OnPlay();
    void BackButton();
    void OnHand();
    void FreeCashPanelShow();
    void FreeCashPanelBack();
    void WatchVideo();

    void unlockLevels(int num);

private:
    int levelCount() const { return static_cast<int>(levelHolder.size()); }
    // The button of level `number` (from 1), or none outside the list.
    rt::SceneObject* button(int number) const;
    void mark(rt::SceneObject& button, int child, bool shown) const;
    void choose(int number, bool shown);
    void typeDescription(int number);

    bool IsFreeCash = false;
};

}  // namespace game
