/*
 * Runs two independent jobs: a repeating timer that darkens a row of images and lights them in
 * turn, and a background scene load that drives a slider and a percentage text. The timer runs
 * from start on, whether or not a scene is loading, while the load begins with LoadLevel. Both
 * jobs are routines that give control back between steps.
 */
#include "startup/loading_manager1.h"

#include <algorithm>
#include <cmath>

#include "platform/scenes.h"
#include "platform/world.h"

namespace game {

namespace {
constexpr float kReadyProgress = 0.9f;
constexpr double kImageStepSeconds = 0.5;
}  // namespace

// A fraction of 0.125 is 12.5 and becomes "12 %", while 0.375 is 37.5 and becomes "38 %".
std::string percentLabel(float fraction) {
    // nearbyint follows the default rounding mode, which rounds halves to even.
    return std::to_string(static_cast<int>(std::nearbyint(fraction * 100.0f))) + " %";
}

void LoadingManager1::describe(rt::Describer<LoadingManager1>& d) {
    d.base<rt::Component>()
        .field("instance", &LoadingManager1::instance)
        .field("loadingImages", &LoadingManager1::loadingImages)
        .field("loadingBar", &LoadingManager1::loadingBar)
        .field("loadingText", &LoadingManager1::loadingText)
        .method("StartLoading", &LoadingManager1::StartLoading)
        .method("LoadLevel", &LoadingManager1::LoadLevel)
        .names(rt::NameKind::Scene)
        .routine("LightImages", &LoadingManager1::lightImages)
        .routine("LoadAsynchronously", &LoadingManager1::loadAsynchronously);
}

void LoadingManager1::awake() {
    instance = this;
}

void LoadingManager1::start() {
    invokeRepeating(&LoadingManager1::StartLoading, 0.02, 2.0);
}

void LoadingManager1::StartLoading() {
    for (const auto& image : loadingImages) image->object().setActive(false);
    // Each call starts its own sequence; an earlier one that is still lighting goes on.
    startRoutine(&LoadingManager1::lightImages);
}

rt::Routine LoadingManager1::lightImages() {
    for (size_t i = 0; i < loadingImages.size(); ++i) {
        // The wait comes before the lighting, so three images light 0.5, 1.0 and 1.5 s after the
        // reset, and the next reset follows at 2 s.
        co_await rt::seconds(kImageStepSeconds);
        loadingImages[i]->object().setActive(true);
    }
}

void LoadingManager1::LoadLevel(std::string name) {
    startRoutine(&LoadingManager1::loadAsynchronously, name);
}

rt::Routine LoadingManager1::loadAsynchronously(std::string name) {
    auto operation = world().scenes().loadInBackground(name);
    while (!operation->isDone()) {
        // Checked before the widgets are touched, so a failed load leaves the bar and the text at
        // their last values.
        if (operation->failed()) {
            log().warning("LoadingManager1: \"" + name + "\" will not load");
            co_return;
        }
        // Progress 0.45 fills half the bar and shows "50 %"; from 0.9 up the bar is full, even if
        // the scene has not taken over yet.
        float p = std::clamp(operation->progress() / kReadyProgress, 0.0f, 1.0f);
        loadingBar->value = p;
        loadingText->text = percentLabel(p);
        co_await rt::nextFrame();
    }
}

}  // namespace game
