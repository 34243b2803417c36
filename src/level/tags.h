// Tags the level's objects carry, spelt exactly as the scenes give them (case included).
#pragma once

#include <array>
#include <string_view>

namespace game::tag {

inline constexpr std::string_view kPlayer = "Player";
inline constexpr std::string_view kTarget = "Target";
inline constexpr std::string_view kSignal = "signal";
inline constexpr std::string_view kHardle = "Hardle";
inline constexpr std::string_view kTruck = "Truck";
inline constexpr std::string_view kCar = "car";
inline constexpr std::string_view kWater = "Water";
inline constexpr std::string_view kAccidentPoint = "AccidentPoint";
inline constexpr std::string_view kTrashCan = "trashCan";
inline constexpr std::string_view kEndPosition = "endPosition";
inline constexpr std::string_view kMen = "Men";
inline constexpr std::string_view kPickDone = "PickDone";
inline constexpr std::string_view kMainCamera = "MainCamera";

// Every tag above, for the checks of loaded scenes.
inline constexpr std::array kAll{kPlayer, kTarget,   kSignal,        kHardle,   kTruck,
                                 kCar,    kWater,    kAccidentPoint, kTrashCan, kEndPosition,
                                 kMen,    kPickDone, kMainCamera};

}  // namespace game::tag
