// A file being written beside the name it will take: the bytes go into a temporary file in the same
// folder as they come, and `commit` flushes it to the disk and renames it over the final name, so a
// reader finds the old file or the new one and never a mix, even when the game is killed mid-write. A
// partial file that is never committed is removed when it goes.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace rt {

class PartialFile {
public:
    // Temporary files start with this; nothing else in a data folder does.
    static constexpr std::string_view kPrefix = ".partial-";

    // None, with the reason, when no file can be made beside `finalPath`.
    static std::unique_ptr<PartialFile> create(const std::string& finalPath, std::string& error);
    ~PartialFile();
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    // False, with the reason kept for `error()`, when the bytes cannot be written.
    bool append(std::string_view bytes);
    // Drops what was written, to start again (a redirect's second response).
    bool clear();
    size_t size() const { return size_; }
    const std::string& path() const { return temp_; }
    const std::string& finalPath() const { return final_; }
    const std::string& error() const { return error_; }
    // Flushes the bytes and gives them the final name; false, with the reason, when that fails.
    bool commit(std::string& error);

private:
    PartialFile(std::string finalPath, std::string temp, int fd);
    std::string final_, temp_, error_;
    int fd_ = -1;
    size_t size_ = 0;
    bool committed_ = false;
};

}  // namespace rt
