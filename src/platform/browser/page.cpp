#include "platform/browser/page.h"

#include <emscripten.h>

#include <cmath>

extern "C" {
void gh_page_wait_frame();
int gh_page_take_back_presses();
int gh_page_take_context_restored();
int gh_page_context_lost();
void gh_page_safe_area(float* out);
int gh_page_tilt(float* out);
int gh_page_user_agent_platform();
void gh_page_save_data_folder();
void gh_page_record_frame(double gameMs, double wholeMs);
}

namespace rt::browser {

void waitForNextFrame() {
    gh_page_wait_frame();
}

int takeBackPresses() {
    return gh_page_take_back_presses();
}

bool takeContextRestored() {
    return gh_page_take_context_restored() != 0;
}

bool contextLost() {
    return gh_page_context_lost() != 0;
}

SafeArea safeArea() {
    float inset[5] = {};
    gh_page_safe_area(inset);
    // CSS pixels to the canvas's, which are device pixels.
    auto px = [ratio = inset[4]](float css) { return static_cast<int>(std::lround(css * ratio)); };
    return {px(inset[0]), px(inset[1]), px(inset[2]), px(inset[3])};
}

std::optional<float> tilt() {
    float degrees = 0;
    if (!gh_page_tilt(&degrees)) return std::nullopt;
    return degrees;
}

std::optional<Platform> phonePlatform() {
    switch (gh_page_user_agent_platform()) {
        case 1:
            return Platform::Android;
        case 2:
            return Platform::IPhone;
        default:
            return std::nullopt;
    }
}

void recordFrame(double gameMs, double wholeMs) {
    gh_page_record_frame(gameMs, wholeMs);
}

void saveDataFolder() {
    gh_page_save_data_folder();
}

void exitPage(int code) {
    // From the page's own frame callback, where the runtime takes its exit as the end it is; main()
    // may be resumed from any of the browser's callbacks (a storage write's among them).
    waitForNextFrame();
    emscripten_force_exit(code);
    __builtin_unreachable();
}

}  // namespace rt::browser
