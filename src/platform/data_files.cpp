/*
 * Reads, writes, lists and deletes plain files in one folder, reporting most failures as text in
 * an `error` string rather than by throwing. The member functions that take a name pass it through
 * `validName` before `path` joins it to the folder, and the two free functions then do the reading
 * and writing on full paths. Writing goes through `PartialFile`, whose name prefix
 * `removeLeftovers` later uses to find unfinished files. An empty folder name turns every
 * operation into a refusal or an empty result.
 */
#include "platform/data_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/log.h"
#include "platform/partial_file.h"

namespace rt {

namespace {

// Reads `errno`, so call it straight after the failing system call, before another call can
// overwrite the value.
std::string reason(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

}  // namespace

std::optional<std::string> readCappedFile(const std::string& path, size_t maxBytes, std::string& error) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang here, before the
    // regular-file check below could reject it.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = reason("cannot open " + path);
        return std::nullopt;
    }
    struct stat st {};
    std::optional<std::string> out;
    // Asking the open descriptor, not the path, means the type and size belong to the very file
    // that is read, even if the path is replaced meanwhile.
    if (fstat(fd, &st) != 0) {
        error = reason("cannot read " + path);
    } else if (!S_ISREG(st.st_mode)) {
        error = path + " is not a regular file";
    } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        error = path + " has " + std::to_string(st.st_size) + " bytes, more than the limit of " +
                std::to_string(maxBytes);
    } else {
        std::string bytes;
        bytes.resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        bool failed = false;
        // A file that grows while it is read is read up to its size at the start.
        while (got < bytes.size()) {
            ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) failed = true;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        // A file that shrank meanwhile ends early: with 100 bytes expected and 60 read, the result
        // is those 60 bytes and no error. An empty file gives an empty string, not `nullopt`.
        bytes.resize(got);
        if (failed)
            error = reason("cannot read " + path);
        else
            out = std::move(bytes);
    }
    ::close(fd);
    return out;
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
    std::unique_ptr<PartialFile> file = PartialFile::create(path, error);
    if (!file) return false;
    if (!file->append(bytes)) {
        error = file->error();
        return false;
    }
    return file->commit(error);
}

DataFiles::DataFiles(std::string folder, Log& log) : folder_(std::move(folder)), log_(log) {}

bool DataFiles::validName(std::string_view name, std::string& error) const {
    if (!available()) {
        error = "this run has no data folder";
        return false;
    }
    // A slash or ".." could lead out of the folder, and a NUL would cut the path short at
    // `c_str()`, so "a\0b" would open "a".
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos) {
        error = "\"" + std::string(name) + "\" is not a plain file name";
        return false;
    }
    return true;
}

// Joins without checking; callers validate the name first.
std::string DataFiles::path(std::string_view name) const {
    return folder_ + "/" + std::string(name);
}

bool DataFiles::exists(std::string_view name) const {
    std::string error;
    if (!validName(name, error)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(path(name), ec);
}

std::optional<std::string> DataFiles::read(std::string_view name, size_t maxBytes, std::string& error) const {
    if (!validName(name, error)) return std::nullopt;
    return readCappedFile(path(name), maxBytes, error);
}

bool DataFiles::write(std::string_view name, std::string_view bytes, std::string& error) {
    if (!validName(name, error)) return false;
    return writeFileAtomically(path(name), bytes, error);
}

std::unique_ptr<PartialFile> DataFiles::startWrite(std::string_view name, std::string& error) {
    if (!validName(name, error)) return nullptr;
    return PartialFile::create(path(name), error);
}

std::vector<std::string> DataFiles::list() const {
    std::vector<std::string> names;
    if (!available()) return names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec))
        if (entry.is_regular_file(ec)) names.push_back(entry.path().filename().string());
    return names;
}

size_t DataFiles::totalBytes() const {
    size_t total = 0;
    if (!available()) return total;
    std::error_code ec;
    // On failure `file_size` returns the largest `uintmax_t`, which would wrap the sum, so an
    // entry counts only while `ec` is clear.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec))
        if (std::uintmax_t n = entry.is_regular_file(ec) ? entry.file_size(ec) : 0; !ec) total += size_t(n);
    return total;
}

bool DataFiles::remove(std::string_view name) {
    std::string error;
    if (!validName(name, error)) return false;
    std::error_code ec;
    std::filesystem::remove(path(name), ec);
    if (ec) log_.error("Cannot remove " + path(name) + ": " + ec.message());
    // Removing a missing file sets no error code, so that counts as success.
    return !ec;
}

int DataFiles::removeLeftovers() {
    if (!available()) return 0;
    int removed = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
        std::string name = entry.path().filename().string();
        // `rfind` from position 0 matches only at the start of the name. A file still being
        // written carries the same prefix, so run this while no write is open.
        if (name.rfind(kTemporaryPrefix, 0) != 0 || !entry.is_regular_file(ec)) continue;
        if (std::filesystem::remove(entry.path(), ec)) ++removed;
    }
    if (removed > 0)
        log_.info("Removed " + std::to_string(removed) + " unfinished file" + (removed == 1 ? "" : "s") +
                  " from " + folder_);
    return removed;
}

}  // namespace rt
