#include "app/play.h"

#include <algorithm>
#include <chrono>

#include "platform/driver.h"
#include "platform/scenario/script.h"
#include "platform/scenario/session.h"
#include "platform/world.h"

namespace app {

int playGame(rt::Driver& driver, const Options& options, bool realTime, std::ostream& err) {
    rt::Scenes& scenes = driver.world().scenes();
    // Must precede load(0), which needs a first scene.
    if (scenes.count() == 0) {
        err << "goldenhour: the scene list is empty; there is nothing to play\n";
        return kExitCannotRun;
    }
    if (options.scene.empty()) {
        scenes.load(0);
    } else {
        scenes.load(options.scene);
    }
    using Clock = std::chrono::steady_clock;
    // A stall (a breakpoint, a dragged window) must not turn into one huge step.
    constexpr float kLongestStep = 0.1f;
    Clock::time_point last = Clock::now();
    // With no limit the loop ends only when tick returns false.
    for (uint64_t frame = 0; !options.frames || frame < *options.frames; ++frame) {
        float step = rt::Driver::kFrameSeconds;
        if (realTime) {
            Clock::time_point now = Clock::now();
            // A stall of 2 s is played as one step of 0.1 s; the rest is dropped.
            step = std::clamp(std::chrono::duration<float>(now - last).count(), 0.0f, kLongestStep);
            last = now;
        }
        if (!driver.tick(step)) break;
    }
    return kExitDone;
}

int playScript(const rt::scenario::Script& script, rt::Driver& driver, rt::Presenter* window,
               const Options& options, std::ostream& out) {
    rt::scenario::Session session(driver.world(), driver, window, &out);
    session.startScene = options.scene;
#ifdef __EMSCRIPTEN__
    // The page shows every check as it holds, and the browser test follows the run by them.
    session.reportPasses = true;
#endif
    rt::scenario::runScript(script, session);
    out << rt::scenario::summary(session) << std::endl;
    return rt::scenario::exitCode(session) == 0 ? kExitDone : kExitCheckFailed;
}

}  // namespace app
