// The two short on-screen notices of the ad flows, word for word.
#pragma once

namespace game::notice {

inline constexpr const char* kNoInternet = "No Internet Connection";
inline constexpr const char* kNoVideo = "Sorry! No Video Available.";

}  // namespace game::notice
