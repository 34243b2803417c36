/*
 * Settles which folder holds the player's data, creates it if needed, and proves that it takes a
 * new file by making one and removing it.
 */
#include "app/data_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace app {

namespace {

std::string inQuotes(const std::string& text) {
    return "\"" + text + "\"";
}

// XDG_DATA_HOME "data" with HOME "/home/a" gives "/home/a/.local/share/goldenhour"; with neither
// usable the result is empty, which the caller reports.
std::string defaultFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Relative values are invalid for XDG variables and are ignored.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/goldenhour";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/goldenhour";
    return {};
}

}  // namespace

bool prepareDataFolder(const std::string& given, const std::string& keptFile, std::string& folder,
                       std::string& error) {
    namespace fs = std::filesystem;
    folder = given.empty() ? defaultFolder() : given;
    if (folder.empty()) {
        error = "there is no data folder: neither XDG_DATA_HOME nor HOME is set; give one with --data-dir";
        return false;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot create the data folder " + inQuotes(folder) + ": " + ec.message();
        return false;
    }
    if (!fs::is_directory(folder, ec)) {
        error = "the data folder " + inQuotes(folder) + " is not a folder";
        return false;
    }
    // Writing is the only sure test: permissions alone say nothing about read-only mounts or full disks.
    std::string probe = folder + "/.write-test.XXXXXX";
    // mkstemp writes a unique name over the X's in place, so no existing file is touched and
    // unlink below gets the real name.
    int fd = mkstemp(probe.data());
    if (fd < 0) {
        // Kept at once, since the file check below may change errno before the message is built.
        const int why = errno;
        // symlink_status does not follow links, so a kept file that is a dangling link also counts
        // as there.
        if (fs::exists(fs::symlink_status(folder + "/" + keptFile, ec))) return true;
        error = "cannot write in the data folder " + inQuotes(folder) + ": " + std::strerror(why);
        return false;
    }
    close(fd);
    unlink(probe.c_str());
    return true;
}

}  // namespace app
