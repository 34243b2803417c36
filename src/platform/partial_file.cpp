/*
 * Writes a file's bytes to a temporary neighbour through a raw descriptor and puts it under the
 * final name on commit. `create` opens it, `append` and `clear` change it, and `commit` closes it,
 * after which all three of these refuse further work. An error kept by `append` or `clear` makes
 * `commit` give up before the rename.
 */
#include "platform/partial_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace rt {

namespace {

std::string reason(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

}  // namespace

std::unique_ptr<PartialFile> PartialFile::create(const std::string& finalPath, std::string& error) {
    std::filesystem::path target(finalPath);
    std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    std::string temp = folder / (std::string(kPrefix) + target.filename().string() + "-XXXXXX");
    // mkostemp writes the real name over the X's in place, so `temp` is the file's path from here
    // on.
    int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = reason("cannot create a file in " + folder.string());
        return nullptr;
    }
    return std::unique_ptr<PartialFile>(new PartialFile(finalPath, std::move(temp), fd));
}

PartialFile::PartialFile(std::string finalPath, std::string temp, int fd)
    : final_(std::move(finalPath)), temp_(std::move(temp)), fd_(fd) {}

PartialFile::~PartialFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(temp_.c_str());
}

bool PartialFile::append(std::string_view bytes) {
    if (fd_ < 0) return false;
    while (!bytes.empty()) {
        ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_ = reason("cannot write " + temp_);
            return false;
        }
        // A write may take only part: of 10 bytes with 4 written, 6 go in the next pass.
        bytes.remove_prefix(static_cast<size_t>(n));
        size_ += static_cast<size_t>(n);
    }
    return true;
}

bool PartialFile::clear() {
    // Truncating leaves the write position alone; without the seek the next bytes would land after
    // a gap of zeros.
    if (fd_ < 0 || ::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0) {
        error_ = reason("cannot empty " + temp_);
        return false;
    }
    size_ = 0;
    return true;
}

bool PartialFile::commit(std::string& error) {
    if (fd_ < 0 || committed_) {
        error = "the file " + temp_ + " is already closed";
        return false;
    }
    bool ok = error_.empty();
    if (!ok) error = error_;
    // The bytes are on the disk before the name points at them.
    if (ok && ::fsync(fd_) != 0) ok = false, error = reason("cannot flush " + temp_);
    if (::close(fd_) != 0 && ok) ok = false, error = reason("cannot close " + temp_);
    // Keeps the destructor from closing the descriptor again.
    fd_ = -1;
    if (ok && ::rename(temp_.c_str(), final_.c_str()) != 0)
        ok = false, error = reason("cannot replace " + final_);
    if (!ok) return false;
    committed_ = true;
    // And the new name is on the disk too.
    std::filesystem::path folder = std::filesystem::path(final_).parent_path();
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The rename has already happened, so a folder that cannot be opened does not fail the commit.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace rt
