// The maker's publisher accounts as the cross-promotion knows them: where each account's descriptor
// lives, the name shown for it and its developer page in the store. The first six rows are the six
// accounts of the start-up scene's privacy link, under the same names. Like those, the addresses are
// fixed here: a scene picks an account by its row, never an address.
#pragma once

#include <array>
#include <string_view>

#include "startup/publisher_accounts.h"

namespace game {

struct PromoAccount {
    std::string_view descriptorUrl;
    std::string_view displayName;
    std::string_view developerPageUrl;
};

inline constexpr int kPromoAccountCount = 10;

inline constexpr std::array<PromoAccount, kPromoAccountCount> kPromoAccounts{{
    {"https://promo.kestrellane.example/crosspromo/general.json", kPublisherAccounts[0].displayName,
     "https://play.google.com/store/apps/developer?id=Kestrel+Lane+Games"},
    {"https://promo.studio.kestrellane.example/crosspromo/general.json", kPublisherAccounts[1].displayName,
     "https://play.google.com/store/apps/developer?id=Kestrel+Lane+Studio"},
    {"https://promo.sirenroadgames.example/crosspromo/general.json", kPublisherAccounts[2].displayName,
     "https://play.google.com/store/apps/developer?id=Siren+Road+Games"},
    {"https://promo.citypulseapps.example/crosspromo/general.json", kPublisherAccounts[3].displayName,
     "https://play.google.com/store/apps/developer?id=City+Pulse+Apps"},
    {"https://promo.rushhourplay.example/crosspromo/general.json", kPublisherAccounts[4].displayName,
     "https://play.google.com/store/apps/developer?id=Rush+Hour+Play"},
    {"https://promo.nightshiftmobile.example/crosspromo/general.json", kPublisherAccounts[5].displayName,
     "https://play.google.com/store/apps/developer?id=Night+Shift+Mobile"},
    {"https://promo.bluelightstudios.example/crosspromo/general.json", "Blue Light Studios",
     "https://play.google.com/store/apps/developer?id=Blue+Light+Studios"},
    {"https://promo.harbourlights.example/crosspromo/general.json", "Harbour Lights Play",
     "https://play.google.com/store/apps/developer?id=Harbour+Lights+Play"},
    {"https://promo.metromedics.example/crosspromo/general.json", "Metro Medics Games",
     "https://play.google.com/store/apps/developer?id=Metro+Medics+Games"},
    {"https://promo.lastmileapps.example/crosspromo/general.json", "Last Mile Apps",
     "https://play.google.com/store/apps/developer?id=Last+Mile+Apps"},
}};

// The account the game's own scenes promote under.
inline constexpr int kGameAccount = 0;

// The popup's descriptor: the maker's list of its other games.
inline constexpr std::string_view kSelfPromoDescriptorUrl =
    "https://promo.kestrellane.example/crosspromo/self.json";

// A game's page in the store is this address followed by its percent-encoded identifier.
inline constexpr std::string_view kStoreDetailsPage = "https://play.google.com/store/apps/details?id=";

}  // namespace game
