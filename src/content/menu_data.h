// The menus' data from assets/menus: the ambulances (names, models, prices, stats), the levels'
// descriptions, the store links and the texts on the panels.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace rt {
class Log;
}

namespace content {

inline constexpr int kLevelCount = 20;

struct VehicleEntry {
    std::string name = "Ambulance";
    std::string model = "ambulance";
    rt::Color color = rt::Color::white();          // the paint
    rt::Color trim = rt::Color::rgb(210, 31, 31);  // the belt across its rear doors, never painted
    int price = 0;
    int speed = 0;
    int handling = 0;
    int acceleration = 0;
    int grip = 0;
};

struct MenuData {
    std::vector<VehicleEntry> vehicles;
    // One per level, level 1 first; always kLevelCount long.
    std::vector<std::string> levelDescriptions;
    std::string storeDetailsUrl;
    std::string moreGamesUrl;
    std::map<std::string, std::string, std::less<>> texts;

    // The text under `key`; a key the file lacks reads as the key itself, so the gap shows on screen.
    std::string text(std::string_view key) const;
};

// Reads the three files under `assetDir`/menus. A missing or broken file is an error in `log` naming
// it; what could not be read keeps a safe value (one free ambulance, empty descriptions, no links).
MenuData loadMenuData(const std::string& assetDir, rt::Log& log);

}  // namespace content
