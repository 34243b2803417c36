/*
 * Turns a vehicle's index into the preference key for its ownership.
 */
#include "progress/keys.h"

#include <array>

namespace game::key {

std::string_view vehicleOwnedKey(int index) {
    static constexpr std::array<std::string_view, 6> kKeys{kVehicle1, kVehicle2, kVehicle3,
                                                           kVehicle4, kVehicle5, kVehicle6};
    // Index 0 gives "Vehicle1"; -1 or 6 gives an empty view instead of reading outside the array.
    return index >= 0 && index < static_cast<int>(kKeys.size()) ? kKeys[index] : std::string_view{};
}

}  // namespace game::key
