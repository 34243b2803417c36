#include "platform/clock.h"

#include <cmath>

namespace rt {

void Clock::setTimeScale(float scale) {
    // A NaN or negative scale would run time backwards or poison every timer; freeze instead.
    timeScale_ = std::isfinite(scale) && scale > 0 ? scale : 0.0f;
}

}  // namespace rt
