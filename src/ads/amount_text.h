// A reward amount as the log shows it: "10", "2.5".
#pragma once

#include <cstdio>
#include <string>

namespace game {

inline std::string amountText(double amount) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", amount);
    return buffer;
}

}  // namespace game
