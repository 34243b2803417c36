// The menus' data from assets/menus: the ambulances (names, models, prices, stats), the store links
// and the texts on the panels. What the menus say about each level is level data (level_table.h).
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

// One ownership key each, "Vehicle1" to "Vehicle6"; the browsing arrows need two ends.
inline constexpr int kFewestVehicles = 2;
inline constexpr int kMostVehicles = 6;
// The price of an ambulance whose file entry gives no valid one: it is shown locked and is not sold.
inline constexpr int kNotForSale = -1;

struct VehicleEntry {
    std::string name = "Ambulance";
    std::string model = "ambulance";
    rt::Color color = rt::Color::white();          // the paint
    rt::Color trim = rt::Color::rgb(210, 31, 31);  // the belt across its rear doors, never painted
    int price = 0;                                 // a whole number of 0 or more, or kNotForSale
    int speed = 0;
    int handling = 0;
    int acceleration = 0;
    int grip = 0;
};

struct MenuData {
    // kFewestVehicles to kMostVehicles, the first one free.
    std::vector<VehicleEntry> vehicles;
    std::string storeDetailsUrl;
    std::string moreGamesUrl;
    std::map<std::string, std::string, std::less<>> texts;

    // The text under `key`; a key the file lacks reads as the key itself, so the gap shows on screen.
    std::string text(std::string_view key) const;
};

// Reads the two files under `assetDir`/menus. A missing or broken file, and every entry of the wrong
// kind or out of range, is an error in `log` naming the file and the field; what could not be read
// keeps a safe value (one free ambulance, no links, an ambulance not for sale).
MenuData loadMenuData(const std::string& assetDir, rt::Log& log);

// The two files, by the name they have in the menus folder.
enum class MenuFile { Vehicles, Menus };
const char* menuFileName(MenuFile file);
// One file's text into `data`, with the same checks; `path` names it in the log.
void readMenuFile(MenuFile file, std::string_view text, const std::string& path, MenuData& data,
                  rt::Log& log);

}  // namespace content
