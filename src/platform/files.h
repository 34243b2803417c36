// Reading a small data file whole. Only a regular file is read, and only up to a size cap, so that a
// FIFO, a device or a huge file where a settings file belongs can neither stall nor exhaust the game.
#pragma once

#include <cstddef>
#include <string>

namespace rt {

// Settings, menu data and scripts are a few kilobytes; a megabyte is far past any honest one.
inline constexpr size_t kSmallFileCap = size_t{1} << 20;

struct FileRead {
    enum class Status { Read, Missing, Refused };
    Status status = Status::Missing;
    std::string text;     // the whole file when Read
    std::string problem;  // when Refused: why, as in "is not a regular file"
    bool read() const { return status == Status::Read; }
    bool missing() const { return status == Status::Missing; }
};

FileRead readSmallFile(const std::string& path, size_t maxBytes = kSmallFileCap);

}  // namespace rt
