// Fuzz target: ad_sandbox.json, how the simulated ad networks behave in a run. Any text is either
// refused with a reason, leaving the settings as they were, or read into settings within their ranges.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "platform/ads/ad_sandbox_settings.h"

namespace {

bool inRange(float value, float most) {
    return value >= 0 && value <= most;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    rt::AdSandboxSettings settings;
    settings.rewardType = "before";
    std::string error;
    if (!rt::parseAdSandboxSettings(text, settings, error)) {
        FUZZ_CHECK(!error.empty());
        FUZZ_CHECK(settings.rewardType == "before");  // nothing half-read
        return 0;
    }
    FUZZ_CHECK(inRange(settings.initSeconds, rt::kLongestAdSeconds));
    FUZZ_CHECK(inRange(settings.fullScreenSeconds, rt::kLongestAdSeconds));
    FUZZ_CHECK(inRange(settings.rewardAmount, rt::kLargestRewardAmount));
    for (const auto& network : settings.behaviour)
        for (const rt::AdBehaviour& b : network) {
            FUZZ_CHECK(inRange(b.delaySeconds, rt::kLongestAdSeconds));
            FUZZ_CHECK(b.rewardEvents >= 0 && b.rewardEvents <= rt::kMostRewardEvents);
        }
    return 0;
}
