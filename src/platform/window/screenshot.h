// Writes pixels read back from the frame buffer as a PNG, through a temporary file and a rename so
// that a half-written picture never appears under the name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rt {

// `rgba` holds `height` rows of `width` pixels, the top row first.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error);

// The current read frame buffer as RGBA, top row first.
std::vector<uint8_t> readFramebuffer(int width, int height);

}  // namespace rt
