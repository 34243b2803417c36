// What every ad network's SDK is to the runtime: one network, known by its id. Each SDK's own
// interface (main_ad_network.h, video_ad_network.h, backup_ad_network.h …) derives from it and names
// its id as kId; the world's AdNetworks holds them by that id, so another network is one more
// interface with its back ends, put in place like the others.
#pragma once

#include <string_view>

namespace rt {

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual std::string_view id() const = 0;
};

// The id an SDK interface gives itself: `class MyNetwork : public AdNetworkNamed<MyNetwork>` with
// `static constexpr std::string_view kId = "MyNetwork";`.
template <class Sdk>
class AdNetworkNamed : public AdNetwork {
public:
    std::string_view id() const final { return Sdk::kId; }
};

}  // namespace rt
