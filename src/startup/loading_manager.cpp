#include "startup/loading_manager.h"

#include <algorithm>

#include "crosspromo/cross_promotion.h"
#include "platform/world.h"

namespace game {

namespace {
// A held background load stops at this progress: the scene is built and waits to take over.
constexpr float kReadyProgress = 0.9f;
}  // namespace

void LoadingManager::describe(rt::Describer<LoadingManager>& d) {
    d.base<rt::Component>()
        .field("instance", &LoadingManager::instance)
        .field("loadingBar", &LoadingManager::loadingBar)
        .field("LoadButton", &LoadingManager::LoadButton)
        .field("LoadingWindow", &LoadingManager::LoadingWindow)
        .field("unloadSceneName", &LoadingManager::unloadSceneName)
        .names(rt::NameKind::Scene)
        .field("loadingSceneName", &LoadingManager::loadingSceneName)
        .names(rt::NameKind::Scene)
        .field("operation", &LoadingManager::operation)
        .method("LoadLevel", &LoadingManager::LoadLevel)
        .names(rt::NameKind::Scene)
        .method("SwitchScene", &LoadingManager::SwitchScene)
        .method("CancelOperation", &LoadingManager::CancelOperation)
        .routine("LoadAsynchronously", &LoadingManager::loadAsynchronously);
}

void LoadingManager::awake() {
    instance = this;
}

void LoadingManager::LoadLevel(std::string LoadSceneName) {
    if (operation) {
        log().warning("LoadingManager: \"" + loadingSceneName + "\" is loading already; \"" + LoadSceneName +
                      "\" is not loaded");
        return;
    }
    if (!object().activeInHierarchy()) {
        // Its routine could not run, and the window would wait for ever.
        log().error("LoadingManager: cannot load \"" + LoadSceneName + "\", \"" + object().path() +
                    "\" is inactive");
        return;
    }
    // The loading spot shows its promotion from the first frame of the window.
    if (world().scenes().indexOf(LoadSceneName) >= 0)
        if (CrossPromotion* promotion = CrossPromotion::instance.get())
            promotion->ShowLoadingCrossPromotion();
    startRoutine(&LoadingManager::loadAsynchronously, LoadSceneName);
    if (!operation) return;  // the load ended at once, and the routine has said why
    loadingSceneName = LoadSceneName;
    LoadingWindow->setActive(true);
}

rt::Routine LoadingManager::loadAsynchronously(std::string sceneName) {
    operation = world().scenes().loadInBackground(sceneName);
    operation->setAllowActivation(false);
    while (!operation->isDone()) {
        if (operation->failed()) {
            // Not in the scene list (the catalogue has named it), or dropped for another scene.
            log().warning("LoadingManager: \"" + sceneName + "\" will not load; the loading window closes");
            closeWindow();
            co_return;
        }
        loadingBar->fillAmount = std::clamp(operation->progress() / kReadyProgress, 0.0f, 1.0f);
        if (operation->progress() >= kReadyProgress) {
            LoadButton->object().setActive(true);
            LoadButton->interactable = true;
        }
        co_await rt::nextFrame();
    }
}

void LoadingManager::SwitchScene() {
    if (!operation) {
        log().warning("LoadingManager: SwitchScene with no scene loading; nothing happens");
        return;
    }
    operation->setAllowActivation(true);
}

void LoadingManager::CancelOperation() {
    if (operation) {
        log().info("LoadingManager: loading \"" + loadingSceneName + "\" cancelled");
        world().scenes().cancel(*operation);
    } else {
        log().info("LoadingManager: nothing is loading to cancel");
    }
    stopRoutine(&LoadingManager::loadAsynchronously);
    closeWindow();
    // Nothing records a scene to go back to; when a scene does, it is loaded by name.
    if (!unloadSceneName.empty()) world().scenes().load(unloadSceneName);
}

void LoadingManager::closeWindow() {
    operation.reset();
    loadingSceneName.clear();
    LoadingWindow->setActive(false);
    LoadButton->interactable = false;
    LoadButton->object().setActive(false);
}

}  // namespace game
