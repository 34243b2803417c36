// The publisher's accounts: one table shared by the privacy link and the cross-promotion. The
// addresses are fixed here on purpose; scenes pick an account, never an address.
#pragma once

#include <array>
#include <string_view>

namespace game {

enum class AccountName {
    KestrelLaneGames = 0,
    KestrelLaneStudio = 1,
    SirenRoadGames = 2,
    CityPulseApps = 3,
    RushHourPlay = 4,
    NightShiftMobile = 5,
};

struct PublisherAccount {
    AccountName account;
    std::string_view displayName;
    std::string_view privacyPolicyUrl;
};

inline constexpr std::array<PublisherAccount, 6> kPublisherAccounts{{
    {AccountName::KestrelLaneGames, "Kestrel Lane Games", "https://kestrellane.example/privacy-policy"},
    {AccountName::KestrelLaneStudio, "Kestrel Lane Studio", "https://studio.kestrellane.example/privacy"},
    {AccountName::SirenRoadGames, "Siren Road Games", "https://sirenroadgames.example/legal/privacy.html"},
    {AccountName::CityPulseApps, "City Pulse Apps", "https://citypulseapps.example/privacy"},
    {AccountName::RushHourPlay, "Rush Hour Play", "https://rushhourplay.example/policies/privacy"},
    {AccountName::NightShiftMobile, "Night Shift Mobile", "https://nightshiftmobile.example/privacy-notice"},
}};

// The account's row, or none for a value outside the enumeration.
inline const PublisherAccount* publisherAccount(AccountName account) {
    for (const PublisherAccount& row : kPublisherAccounts)
        if (row.account == account) return &row;
    return nullptr;
}

}  // namespace game
