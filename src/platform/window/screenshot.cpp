/*
 * Reads the rendered frame back from OpenGL and saves it as a PNG. writePng() checks the target,
 * writes a temporary file beside it and renames that into place, so a failed save leaves an
 * earlier picture whole. The pixels pass between the two steps as tightly packed RGBA rows, top
 * row first.
 */
#include "platform/window/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/window/gl.h"

namespace rt {

// Reads the framebuffer currently bound for reading, four bytes per pixel, and needs a current GL
// context.
std::vector<uint8_t> readFramebuffer(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL's first row is the bottom one.
    size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> swap(row);
    // Swaps rows from the outside in: with 5 rows, 0 and 4, then 1 and 3; the middle one stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = pixels.data() + static_cast<size_t>(y) * row;
        uint8_t* b = pixels.data() + static_cast<size_t>(height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return pixels;
}

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

bool startsWithPngSignature(const std::string& path) {
    // Without O_NONBLOCK, opening a pipe that has no writer would hang.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    unsigned char head[sizeof kPngSignature] = {};
    ssize_t n = ::read(fd, head, sizeof head);
    ::close(fd);
    // A file shorter than eight bytes, or one that cannot be read, counts as no PNG.
    return n == static_cast<ssize_t>(sizeof head) && std::memcmp(head, kPngSignature, sizeof head) == 0;
}

std::string quoted(const std::string& path) {
    return "\"" + path + "\"";
}

}  // namespace

// Returns an empty string if the path is free or holds a PNG, otherwise the reason as a message.
// The type is checked before the file is opened.
std::string screenshotTargetProblem(const std::string& path) {
    struct stat info {};
    // lstat looks at a link itself; stat would report a dangling link as a free path.
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return {};
        return "cannot write " + quoted(path) + ": " + std::strerror(errno);
    }
    if (S_ISLNK(info.st_mode))
        return quoted(path) + " is a symbolic link; a screenshot is never written through one";
    if (!S_ISREG(info.st_mode))
        return quoted(path) + " is not a regular file; a screenshot does not replace it";
    if (!startsWithPngSignature(path))
        return quoted(path) + " is not a PNG picture; a screenshot replaces only an earlier one";
    return {};
}

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = "no frame to write";
        return false;
    }
    if (error = screenshotTargetProblem(path); !error.empty()) return false;
    // The surface borrows the pixels without copying, so `rgba` must outlive it. RGBA32 means this
    // byte order on any processor.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width,
                                                              height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    // A name of its own beside the target (mkstemp makes it new, never an existing file or link), so
    // that the rename stays within one file system.
    std::filesystem::path target(path);
    // For "shots/a.png" this is "shots/.a.png.XXXXXX"; mkstemp fills in the X's in place.
    std::string temporary = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = "cannot write " + quoted(path) + ": " + std::strerror(errno);
        SDL_FreeSurface(surface);
        return false;
    }
    // mkstemp makes the file private; a picture gets the mode any new file of the user's would.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    std::FILE* file = ::fdopen(fd, "wb");
    // Ownership of the descriptor moves to the FILE, then to the SDL stream. If a step fails, the
    // last owner is closed below.
    SDL_RWops* out = file ? SDL_RWFromFP(file, SDL_TRUE) : nullptr;
    if (!out && file) std::fclose(file);
    if (!out && !file) ::close(fd);
    bool ok = out && IMG_SavePNG_RW(surface, out, 1) == 0;  // closes the file
    SDL_FreeSurface(surface);
    if (!ok) {
        error = "cannot write " + quoted(path) + ": " + IMG_GetError();
        std::remove(temporary.c_str());
        return false;
    }
    std::error_code ec;
    // Replaces an earlier picture in one step, so no reader sees half a file.
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        error = "cannot write " + quoted(path) + ": " + ec.message();
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace rt
