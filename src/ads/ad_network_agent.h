// AdNetworkAgent: what the ad orchestrator asks of each network's component, whatever the network.
// Each network's component (MainAdNetworkScript, VideoAdNetworkAgent, BackupAdNetworkController …)
// derives from it and sits on the ads rig beside the orchestrator, which finds it there by the id of
// the network it drives; a new network is one more such component.
#pragma once

#include <string_view>

#include "platform/component.h"

namespace game {

class AdNetworkAgent : public rt::Component {
public:
    // The id of the network it drives, as the world's AdNetworks holds it.
    virtual std::string_view network() const = 0;
    // Shows the network's full-screen ad if one is ready, or asks for the next; true when it showed.
    virtual bool showFullScreen() = 0;
    // Shows a rewarded ad if one is ready, or asks for the next; true when it showed. A network
    // without rewarded ads shows none.
    virtual bool showRewarded() { return false; }
};

}  // namespace game
