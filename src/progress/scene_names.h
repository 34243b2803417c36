// Scene names, exact (spaces included). The start-up scene is first in the scene list and the main
// menu second: the start-up scene loads position 1.
#pragma once

#include <string_view>

namespace game::scene {

inline constexpr std::string_view kStartup = "Startup";
inline constexpr std::string_view kMainMenu = "Main Menu";
inline constexpr std::string_view kAmbulanceSelection = "Ambulance Selection";
inline constexpr std::string_view kLevelSelection = "Level Selection";
inline constexpr std::string_view kGamePlay = "GamePlay";
inline constexpr std::string_view kGameOver = "Game Over";
inline constexpr std::string_view kTruckSelection = "Truck Selection";
inline constexpr std::string_view kPause = "Pause";
inline constexpr std::string_view kMainMenuNoSpace = "MainMenu";
// The screens beside the main flow: no button of it leads there (goldenhour --scene NAME opens them).
inline constexpr std::string_view kModeSelection = "Mode Selection";
inline constexpr std::string_view kCarChange = "Car Change";
inline constexpr std::string_view kSimpleMenu = "Simple Menu";

inline constexpr int kMainMenuPosition = 1;

}  // namespace game::scene
