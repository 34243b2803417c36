// How MainAdNetwork's objects read in describe(): as their state ("none" before they exist), so a
// scenario script can ask whether the interstitial has loaded.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/main_ad_network.h"
#include "platform/describe.h"

namespace rt {

template <class Ad>
struct AdObjectTraits {
    static constexpr ValueKind kind = ValueKind::String;
    static Value get(const std::shared_ptr<Ad>& ad) { return ad ? ad->status() : std::string("none"); }
    static bool set(std::shared_ptr<Ad>&, const Value&) { return false; }
};

template <>
struct ValueTraits<std::shared_ptr<BannerView>> : AdObjectTraits<BannerView> {};
template <>
struct ValueTraits<std::shared_ptr<InterstitialAd>> : AdObjectTraits<InterstitialAd> {};
template <>
struct ValueTraits<std::shared_ptr<RewardBasedVideoAd>> : AdObjectTraits<RewardBasedVideoAd> {};

// Requests carry no options, so they all read the same.
template <>
struct ValueTraits<AdRequest> {
    static constexpr ValueKind kind = ValueKind::String;
    static Value get(const AdRequest&) { return "plain"; }
    static bool set(AdRequest&, const Value&) { return false; }
};

}  // namespace rt
