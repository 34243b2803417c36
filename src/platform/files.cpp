#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rt {

namespace {

FileRead refused(std::string problem) {
    FileRead r;
    r.status = FileRead::Status::Refused;
    r.problem = std::move(problem);
    return r;
}

std::string sizeText(size_t bytes) {
    if (bytes % (size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

FileRead readSmallFile(const std::string& path, size_t maxBytes) {
    // Looked at before it is opened: opening a device or a FIFO can itself block or act.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return refused(std::string("cannot be read: ") + std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) return refused("is not a regular file");
    const std::string tooLarge = "is larger than " + sizeText(maxBytes);
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) return refused(tooLarge);

    // O_NONBLOCK: should a FIFO take the file's place after the look, opening it does not wait.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return refused(std::string("cannot be read: ") + std::strerror(errno));
    FileRead result;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return refused("is not a regular file");
    }
    // The cap holds for what is read, not for what stat said: the file may grow meanwhile.
    std::string text;
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int error = errno;
            ::close(fd);
            return refused(std::string("cannot be read: ") + std::strerror(error));
        }
        if (n == 0) break;
        if (text.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            return refused(tooLarge);
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    result.status = FileRead::Status::Read;
    result.text = std::move(text);
    return result;
}

}  // namespace rt
