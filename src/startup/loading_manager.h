// The loading screen every scene change of the menus and the level goes through: the window shows the
// background load's progress, holds the new scene when it is ready and reveals a button whose press
// lets it take over.
#pragma once

#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene_object.h"
#include "platform/scenes.h"
#include "platform/ui.h"

namespace game {

class LoadingManager final : public rt::Component {
    RT_CLASS(LoadingManager)
public:
    static void describe(rt::Describer<LoadingManager>& d);

    // The loading screen of the current scene; the most recently created one.
    static inline rt::Ref<LoadingManager> instance;

    rt::Ref<rt::Image> loadingBar;
    rt::Ref<rt::Button> LoadButton;
    rt::Ref<rt::SceneObject> LoadingWindow;
    std::string unloadSceneName;
    std::string loadingSceneName;
    std::shared_ptr<rt::LoadOperation> operation;

    void awake() override;

    void LoadLevel(std::string LoadSceneName);
    void SwitchScene();
    void CancelOperation();

private:
    rt::Routine loadAsynchronously(std::string sceneName);
    // Back to idle: no load, window and button hidden.
    void closeWindow();
};

}  // namespace game
