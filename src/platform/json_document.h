// Parsing JSON documents the game did not write itself: downloads, data files, assets. The library
// walks a parsed tree by recursion (to copy, print or compare it), so a document nested a hundred
// thousand deep would overflow the stack long after it parsed; every document is therefore parsed
// under a nesting limit, far above what any honest one needs.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace rt {

inline constexpr int kMaxJsonDepth = 64;

// The document; none, with the reason in `error`, when the text is no JSON or nests objects and arrays
// more than `maxDepth` levels deep.
std::optional<nlohmann::json> parseJson(std::string_view text, std::string& error,
                                        int maxDepth = kMaxJsonDepth);

}  // namespace rt
