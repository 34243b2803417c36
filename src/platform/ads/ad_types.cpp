/*
 * Translates ad enums to the names used in scripts, settings files and logs, and back again. Each
 * enum has one table that serves both directions, so a name that is printed can also be parsed
 * where a parser exists. The rules on which network offers which kind, and which kinds give
 * rewards, stand here too.
 */
#include "platform/ads/ad_types.h"

#include <array>
#include <utility>

#include "platform/ads/backup_ad_network.h"
#include "platform/ads/main_ad_network.h"
#include "platform/ads/video_ad_network.h"

namespace rt {

namespace {
// The network names come from the SDK interfaces' own kId, so they cannot drift from the ids that
// AdNetworks looks up. The array size is the network count: a row too many does not compile, but a
// forgotten one would silently become a blank entry.
constexpr std::array<std::pair<AdNetworkId, std::string_view>, kAdNetworkCount> kNetworkNames{{
    {AdNetworkId::Main, MainAdNetwork::kId},
    {AdNetworkId::Video, VideoAdNetwork::kId},
    {AdNetworkId::Backup, BackupAdNetwork::kId},
}};
constexpr std::array<std::pair<AdKind, std::string_view>, kAdKindCount> kKindNames{{
    {AdKind::Banner, "banner"},
    {AdKind::Interstitial, "interstitial"},
    {AdKind::Rewarded, "rewarded"},
    {AdKind::Video, "video"},
    {AdKind::RewardedVideo, "rewardedVideo"},
    {AdKind::RewardedInterstitial, "rewardedInterstitial"},
}};
constexpr std::array<std::pair<AdOutcome, std::string_view>, 3> kOutcomeNames{{
    {AdOutcome::Completed, "completed"},
    {AdOutcome::Skipped, "skipped"},
    {AdOutcome::Failed, "failed"},
}};
constexpr std::array<std::pair<AdPosition, std::string_view>, 7> kPositionNames{{
    {AdPosition::Top, "Top"},
    {AdPosition::TopLeft, "TopLeft"},
    {AdPosition::TopRight, "TopRight"},
    {AdPosition::Bottom, "Bottom"},
    {AdPosition::BottomLeft, "BottomLeft"},
    {AdPosition::BottomRight, "BottomRight"},
    {AdPosition::Center, "Center"},
}};

// Searches by value, so the order of the rows need not follow the enum. A value without a row
// gives "?" rather than an error.
template <class E, size_t N>
std::string_view nameIn(const std::array<std::pair<E, std::string_view>, N>& table, E value) {
    for (const auto& [v, name] : table)
        if (v == value) return name;
    return "?";
}

// The match is exact, including case: "rewardedVideo" is found and "rewardedvideo" gives nullopt.
template <class E, size_t N>
std::optional<E> parseIn(const std::array<std::pair<E, std::string_view>, N>& table, std::string_view name) {
    for (const auto& [v, n] : table)
        if (n == name) return v;
    return std::nullopt;
}
}  // namespace

std::string_view adNetworkName(AdNetworkId network) {
    return nameIn(kNetworkNames, network);
}
std::string_view adKindName(AdKind kind) {
    return nameIn(kKindNames, kind);
}
std::string_view adOutcomeName(AdOutcome outcome) {
    return nameIn(kOutcomeNames, outcome);
}
std::string_view adPositionName(AdPosition position) {
    return nameIn(kPositionNames, position);
}
std::optional<AdNetworkId> parseAdNetwork(std::string_view name) {
    return parseIn(kNetworkNames, name);
}
std::optional<AdKind> parseAdKind(std::string_view name) {
    return parseIn(kKindNames, name);
}
std::optional<AdOutcome> parseAdOutcome(std::string_view name) {
    return parseIn(kOutcomeNames, name);
}

// Both the script commands and the settings file ask this before accepting a kind, so a kind added
// to a network must be added here to be usable there. The final return covers a value outside the
// enum.
bool adNetworkOffers(AdNetworkId network, AdKind kind) {
    switch (network) {
        case AdNetworkId::Main:
            return kind == AdKind::Banner || kind == AdKind::Interstitial || kind == AdKind::Rewarded;
        case AdNetworkId::Video:
            return kind == AdKind::Video || kind == AdKind::RewardedVideo;
        case AdNetworkId::Backup:
            return kind == AdKind::Banner || kind == AdKind::Interstitial ||
                   kind == AdKind::RewardedInterstitial;
    }
    return false;
}

bool adKindRewards(AdKind kind) {
    return kind == AdKind::Rewarded || kind == AdKind::RewardedVideo || kind == AdKind::RewardedInterstitial;
}

}  // namespace rt
