// Names shared by the simulated ad networks, their sandbox settings and the scenario commands.
#pragma once

#include <optional>
#include <string_view>

namespace rt {

// The simulated networks of the sandbox, by number for its tables; each one's name is its SDK's kId.
enum class AdNetworkId { Main, Video, Backup };
// What a network can show: MainAdNetwork a banner, an interstitial and a rewarded video;
// VideoAdNetwork its "video" and "rewardedVideo" placements; BackupAdNetwork a banner, an
// interstitial and a rewarded interstitial.
enum class AdKind { Banner, Interstitial, Rewarded, Video, RewardedVideo, RewardedInterstitial };
// How a sandbox show ends.
enum class AdOutcome { Completed, Skipped, Failed };
// Banner places on the screen.
enum class AdPosition { Top, TopLeft, TopRight, Bottom, BottomLeft, BottomRight, Center };

inline constexpr int kAdNetworkCount = 3;
inline constexpr int kAdKindCount = 6;

std::string_view adNetworkName(AdNetworkId network);  // "MainAdNetwork", "VideoAdNetwork", "BackupAdNetwork"
std::string_view adKindName(AdKind kind);             // "banner", "interstitial", "rewarded", "video", ...
std::string_view adOutcomeName(AdOutcome outcome);    // "completed", "skipped", "failed"
std::string_view adPositionName(AdPosition position);
std::optional<AdNetworkId> parseAdNetwork(std::string_view name);
std::optional<AdKind> parseAdKind(std::string_view name);
std::optional<AdOutcome> parseAdOutcome(std::string_view name);
// Whether the network offers that kind of ad at all.
bool adNetworkOffers(AdNetworkId network, AdKind kind);
// Kinds that pay the player when watched to the end.
bool adKindRewards(AdKind kind);

}  // namespace rt
