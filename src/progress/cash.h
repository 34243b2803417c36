// Arithmetic on stored integers: cash ("TotalEarning"), counters and cursors that start from a stored
// value. Stored values are used as they come, whatever they hold, so a sum must never overflow: it
// stops at the limits of a stored int instead of wrapping round to the other end.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace game {

// stored + amount, held between the smallest and the largest stored int.
constexpr int saturatingAdd(int stored, int amount) noexcept {
    const int64_t sum = int64_t{stored} + int64_t{amount};
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// stored − amount, held the same way.
constexpr int saturatingSubtract(int stored, int amount) noexcept {
    const int64_t difference = int64_t{stored} - int64_t{amount};
    return static_cast<int>(
        std::clamp<int64_t>(difference, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A negative price is no price: what carries one is not for sale.
constexpr bool forSale(int price) noexcept {
    return price >= 0;
}

// The balance left once `price` is paid from it; none when the price is not for sale or more than the
// balance, and then nothing may be bought.
constexpr std::optional<int> afterPaying(int balance, int price) noexcept {
    if (!forSale(price) || balance < price) return std::nullopt;
    return saturatingSubtract(balance, price);
}

}  // namespace game
