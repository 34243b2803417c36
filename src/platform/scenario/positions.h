// Where everything is, in one number: two runs that end on the same digest have every object of the
// world in the same place, bit for bit. A recorded play ends with `expect positions DIGEST`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rt {
class World;
}

namespace rt::scenario {

// FNV-1a over each object's name and world position, in scene order, objects marked for removal left
// out.
uint64_t positionDigest(const World& world);
// Sixteen hexadecimal digits, as a script writes the digest.
std::string digestText(uint64_t digest);
// None unless the text is one to sixteen hexadecimal digits.
std::optional<uint64_t> parseDigest(std::string_view text);

}  // namespace rt::scenario
