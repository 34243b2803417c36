// Writes pixels read back from the frame buffer as a PNG, through a temporary file and a rename so
// that a half-written picture never appears under the name. A path from a scenario may come from a
// bug report: it makes a new file, or replaces an earlier picture, and nothing else.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rt {

// Why `path` may not take a screenshot, or empty when it may: it must not exist yet, or be a regular
// file that starts with the PNG signature; never a symbolic link, a folder or any other file.
std::string screenshotTargetProblem(const std::string& path);

// `rgba` holds `height` rows of `width` pixels, the top row first. Refuses a path that
// screenshotTargetProblem turns down, with that reason in `error`.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error);

// The current read frame buffer as RGBA, top row first.
std::vector<uint8_t> readFramebuffer(int width, int height);

}  // namespace rt
