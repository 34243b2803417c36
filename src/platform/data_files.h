// Files in the persistent data folder (the cache of downloads). A write goes to a temporary file in
// the same folder, is flushed to the disk and then renamed over the old file, so a reader finds the old
// file or the new one and never a mix, even when the game is killed mid-write. Temporary files that
// such a kill left behind are removed when a world starts.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/partial_file.h"

namespace rt {

class Log;

// Reads a regular file of at most `maxBytes`; none, with the reason in `error`, otherwise.
std::optional<std::string> readCappedFile(const std::string& path, size_t maxBytes, std::string& error);
// Replaces `path` with `bytes` by way of a flushed temporary file beside it.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

class DataFiles {
public:
    // Temporary files start with this; nothing else in the folder does.
    static constexpr std::string_view kTemporaryPrefix = PartialFile::kPrefix;

    DataFiles(std::string folder, Log& log);

    // False when the run has no data folder: nothing is read or kept.
    bool available() const { return !folder_.empty(); }
    const std::string& folder() const { return folder_; }
    // The file's path; a name is one plain file name (no folders, no "..").
    std::string path(std::string_view name) const;
    bool exists(std::string_view name) const;
    std::optional<std::string> read(std::string_view name, size_t maxBytes, std::string& error) const;
    bool write(std::string_view name, std::string_view bytes, std::string& error);
    // A file to be written piece by piece and committed under `name`; none, with the reason, otherwise.
    std::unique_ptr<PartialFile> startWrite(std::string_view name, std::string& error);
    // The names of the folder's regular files.
    std::vector<std::string> list() const;
    // What the folder's regular files hold in all, in bytes.
    size_t totalBytes() const;
    // True when the file is gone (or never was).
    bool remove(std::string_view name);
    // Removes what interrupted writes left; returns how many files went.
    int removeLeftovers();

private:
    bool validName(std::string_view name, std::string& error) const;
    std::string folder_;
    Log& log_;
};

}  // namespace rt
