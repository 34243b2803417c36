// The values the preference kill test writes and checks: write i of round r is one of the three types,
// so that every kind of row is being written when the kill comes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/prefs.h"

namespace prefs_kill {

inline constexpr int32_t kMostWrites = 1000000;  // a writer whose parent is gone stops by itself
// The writer's first line, before it opens the store; acknowledgements follow, one number a line.
inline constexpr const char* kOpening = "opening";

inline std::string keyOf(int round, const std::string& name) {
    return std::to_string(round) + "/" + name;
}
inline std::string keyOf(int round, int32_t i) {
    return keyOf(round, std::to_string(i));
}
inline std::string lastKeyOf(int round) {
    return keyOf(round, "last");
}

inline void writeValue(rt::Prefs& prefs, int round, int32_t i) {
    switch (i % 3) {
        case 0:
            prefs.setInt(keyOf(round, i), i * 7 - 3);
            break;
        case 1:
            prefs.setFloat(keyOf(round, i), static_cast<float>(i) * 0.5f);
            break;
        default:
            prefs.setString(keyOf(round, i), "value " + std::to_string(i));
            break;
    }
}

// Whether write i of round r is in the store with its value.
inline bool holdsValue(const rt::Prefs& prefs, int round, int32_t i) {
    switch (i % 3) {
        case 0:
            return prefs.getInt(keyOf(round, i), -1) == i * 7 - 3;
        case 1:
            return prefs.getFloat(keyOf(round, i), -1.0f) == static_cast<float>(i) * 0.5f;
        default:
            return prefs.getString(keyOf(round, i)) == "value " + std::to_string(i);
    }
}

}  // namespace prefs_kill
