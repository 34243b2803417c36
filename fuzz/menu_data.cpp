// Fuzz target: the menus' data files (assets/menus). Any text, read as each of the two files, leaves
// data the screens can use: two to six ambulances, the first free and every price a whole number of 0
// or more or "not for sale".
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/menu_data.h"
#include "fuzz_check.h"
#include "platform/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (content::MenuFile file : {content::MenuFile::Vehicles, content::MenuFile::Menus}) {
        rt::Log log;
        content::MenuData menus;
        content::readMenuFile(file, text, "fuzz.json", menus, log);
        for (const rt::LogLine& line : log.lines())
            FUZZ_CHECK(line.text.rfind("Menu data: fuzz.json: ", 0) == 0);
        if (file == content::MenuFile::Vehicles) {
            FUZZ_CHECK(menus.vehicles.size() >= size_t(content::kFewestVehicles));
            FUZZ_CHECK(menus.vehicles.size() <= size_t(content::kMostVehicles));
            FUZZ_CHECK(menus.vehicles.front().price == 0);
            for (const content::VehicleEntry& v : menus.vehicles) {
                FUZZ_CHECK(v.price >= 0 || v.price == content::kNotForSale);
                FUZZ_CHECK(v.speed >= 0 && v.handling >= 0 && v.acceleration >= 0 && v.grip >= 0);
            }
        }
    }
    return 0;
}
