// Whole numbers from JSON documents the game reads. A number is compared with its range before it is
// narrowed, so that 4294967298 is out of range rather than 2, and 299.9 is not a whole number at all.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

namespace rt {

// True, with the number in `into`, when `value` is a whole number from `min` to `max`.
inline bool jsonWholeNumber(const nlohmann::json& value, int min, int max, int& into) {
    int64_t n = 0;
    if (value.is_number_unsigned()) {
        uint64_t u = value.get<uint64_t>();
        if (u > uint64_t(INT64_MAX)) return false;
        n = static_cast<int64_t>(u);
    } else if (value.is_number_integer()) {
        n = value.get<int64_t>();
    } else {
        return false;
    }
    if (n < min || n > max) return false;
    into = static_cast<int>(n);
    return true;
}

}  // namespace rt
