// Every preference key the game stores, spelt exactly as saved games hold them (case included).
#pragma once

#include <array>
#include <string_view>

namespace game::key {

// Level flow and results.
inline constexpr std::string_view kLevel = "Level";
inline constexpr std::string_view kUnlockedLevel = "UnlockedLevel";
inline constexpr std::string_view kEarning = "Earning";
inline constexpr std::string_view kTime = "Time";
// One word here, while the scene name in scene_names.h is "Game Over" with a space; the two cannot
// stand in for each other.
inline constexpr std::string_view kGameOver = "GameOver";
inline constexpr std::string_view kShowRateUsPanel = "ShowRateUsPanel";
// The space is part of the key.
inline constexpr std::string_view kTake001 = "Take 001";
inline constexpr std::string_view kPosition1 = "Position1";
inline constexpr std::string_view kPosition2 = "Position2";

// Vehicles and cash.
inline constexpr std::string_view kVehicle = "Vehicle";
// Numbered from 1 while vehicleOwnedKey counts from 0: index 0 gives "Vehicle1" and index 5 gives
// "Vehicle6".
inline constexpr std::string_view kVehicle1 = "Vehicle1";
inline constexpr std::string_view kVehicle2 = "Vehicle2";
inline constexpr std::string_view kVehicle3 = "Vehicle3";
inline constexpr std::string_view kVehicle4 = "Vehicle4";
inline constexpr std::string_view kVehicle5 = "Vehicle5";
inline constexpr std::string_view kVehicle6 = "Vehicle6";
inline constexpr std::string_view kCar = "car";
// Cash, held as an int. Sums on it belong in cash.h, which stops at the int limits: 2147483647
// plus 1 stays 2147483647.
inline constexpr std::string_view kTotalEarning = "TotalEarning";
inline constexpr std::string_view kFreeCash = "FreeCash";
inline constexpr std::string_view kAmbulanceOrange = "AmbulanceOrange";
inline constexpr std::string_view kAmbulanceRed = "AmbulanceRed";
inline constexpr std::string_view kAmbulanceWhite = "AmbulanceWhite";
// Capital R, unlike the lower-case "white" and "orange" below; a change of case would name a
// different key and lose sight of the saved value.
inline constexpr std::string_view kRed = "Red";
inline constexpr std::string_view kWhite = "white";
inline constexpr std::string_view kOrange = "orange";

// Hints, consent and tutorial.
inline constexpr std::string_view kOn = "On";
inline constexpr std::string_view kHand = "hand";
inline constexpr std::string_view kLevelHand = "levelHand";
inline constexpr std::string_view kFirstTime = "FirstTime";
inline constexpr std::string_view kPrivacyPanel = "PrivacyPanel";

// Settings.
inline constexpr std::string_view kGraphics = "Graphics";
// 1 is tilt steering, 2 the steering wheel and 0 neither; GameSettingsManager leaves the steering
// alone for other numbers.
inline constexpr std::string_view kControls = "Controls";
// 0 means on and 1 means off, so a level switches its sound object on just when this reads 0.
inline constexpr std::string_view kSound = "Sound";
// Same sense as kSound: 0 is on, 1 is off.
inline constexpr std::string_view kMusic = "Music";
// Not the quality dialog's preset, which is stored under kSettings.
inline constexpr std::string_view kQuality = "Quality";
inline constexpr std::string_view kRotatespeed = "Rotatespeed";
// The quality dialog's preset: 0 low, 1 medium, 2 high. Other numbers are not applied at start.
inline constexpr std::string_view kSettings = "Settings";
// Becomes 1 when the quality dialog is closed; Quality::awake hides the dialog for that value
// alone.
inline constexpr std::string_view kQSetting = "QSetting";

// Every key above, for the checks of loaded scenes.
inline constexpr std::array kAll{kLevel,        kUnlockedLevel,
                                 kEarning,      kTime,
                                 kGameOver,     kShowRateUsPanel,
                                 kTake001,      kPosition1,
                                 kPosition2,    kVehicle,
                                 kVehicle1,     kVehicle2,
                                 kVehicle3,     kVehicle4,
                                 kVehicle5,     kVehicle6,
                                 kCar,          kTotalEarning,
                                 kFreeCash,     kAmbulanceOrange,
                                 kAmbulanceRed, kAmbulanceWhite,
                                 kRed,          kWhite,
                                 kOrange,       kOn,
                                 kHand,         kLevelHand,
                                 kFirstTime,    kPrivacyPanel,
                                 kGraphics,     kControls,
                                 kSound,        kMusic,
                                 kQuality,      kRotatespeed,
                                 kSettings,     kQSetting};

// "Vehicle1" … "Vehicle6": ownership of the ambulance at `index` (from 0).
std::string_view vehicleOwnedKey(int index);

}  // namespace game::key

namespace game::outcome {
// These names are not in kAll, so the checks of loaded scenes do not count them as preference
// keys.
inline constexpr std::string_view kLevelComplete = "LevelComplete";
inline constexpr std::string_view kTimeUp = "TimeUp";
inline constexpr std::string_view kCrash = "Crash";
}  // namespace game::outcome
