// What a cross-promotion download may cost: sizes, deadlines, how many games a list may bring and how
// much the cache may hold. The popup and the home and loading promotion each carry one; a server can
// make the game spend no more than this, however it answers.
#pragma once

#include <cstddef>

namespace game {

struct PromoSettings {
    size_t maxDescriptorBytes = 1u << 20;
    size_t maxImageBytes = 8u << 20;
    size_t maxVideoBytes = 64u << 20;
    // Each download ends at its deadline, in seconds of real time, however steadily it trickles.
    double descriptorDeadlineSeconds = 30;
    double pictureDeadlineSeconds = 60;
    double videoDeadlineSeconds = 300;
    // The popup's display pass fetches icons for this long in all, then goes on with those it has.
    double iconPassSeconds = 60;
    // Games past this many in a list are left out.
    int maxGames = 32;
    // Once the data folder holds this much, no more media is fetched.
    size_t maxCacheBytes = 128u << 20;
    // A title or an account name from a descriptor is cut to this many characters, with an ellipsis.
    size_t maxTextCharacters = 64;
};

}  // namespace game
