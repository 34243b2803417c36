// VideoAdNetwork as the game uses it: named placements that load themselves once the network is
// initialised, shown with a callback that reports how the show ended.
#pragma once

#include <functional>
#include <string_view>

#include "platform/ads/ad_network.h"

namespace rt {

enum class ShowResult { Finished, Skipped, Failed };

class VideoAdNetwork : public AdNetworkNamed<VideoAdNetwork> {
public:
    static constexpr std::string_view kId = "VideoAdNetwork";
    virtual bool isSupported() const = 0;
    virtual bool isInitialized() const = 0;
    virtual void initialize(std::string_view gameId, bool testMode) = 0;
    virtual bool isReady(std::string_view placement) const = 0;
    // The callback is called once, on the main loop, when the show has ended (or could not start).
    virtual void show(std::string_view placement, std::function<void(ShowResult)> onResult) = 0;
};

}  // namespace rt
