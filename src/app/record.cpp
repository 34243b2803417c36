#include "app/record.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/play.h"
#include "platform/ads/ad_networks.h"
#include "platform/driver.h"
#include "platform/scenario/recorder.h"
#include "platform/scenario/words.h"
#include "platform/world.h"

namespace app {

namespace {

// The recording, written a frame at a time and handed to the system at once, so that a crash of the
// game leaves the file up to the frame it crashed in: the bug's own replay.
class RecordFile {
public:
    // A new file only: one that appeared since the command line was read is not written over.
    explicit RecordFile(const std::string& path) : path_(path) {
        fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd_ < 0) error_ = std::strerror(errno);
    }
    ~RecordFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    bool open() const { return fd_ >= 0; }
    const std::string& error() const { return error_; }

    void write(std::string_view text) {
        while (fd_ >= 0 && error_.empty() && !text.empty()) {
            ssize_t n = ::write(fd_, text.data(), text.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                error_ = n < 0 ? std::strerror(errno) : "nothing could be written";
                return;
            }
            text.remove_prefix(static_cast<size_t>(n));
        }
    }

private:
    std::string path_;
    int fd_ = -1;
    std::string error_;
};

std::string inQuotes(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

int recordGame(rt::Driver& driver, const Options& options, std::ostream& err) {
    rt::World& world = driver.world();
    RecordFile file(options.record);
    if (!file.open()) {
        err << "goldenhour: cannot make the recording " << inQuotes(options.record) << ": " << file.error()
            << "\n";
        return kExitUsage;
    }
    world.ads().sandbox().settings().playerCloses = true;
    // The replay's `seed` line starts the source again just before its first frame; so does the play.
    world.random().seed(options.seed);
    rt::Scenes& scenes = world.scenes();
    std::string scene = options.scene.empty() && scenes.count() > 0 ? scenes.nameAt(0) : options.scene;
    // A line break in the file's name would end the comment and start a command.
    std::string replay = "goldenhour --headless --script " +
                         inQuotes(rt::scenario::printable(options.record)) + " --data-dir NEW_FOLDER";
    rt::scenario::Recorder recorder(world, {options.seed, scene, replay},
                                    [&](std::string_view text) { file.write(text); });
    driver.setFrameObserver([&] { recorder.framePlayed(driver.frames()); });
    int code = playGame(driver, options, false, err);
    recorder.finish(driver.frames());
    driver.setFrameObserver(nullptr);
    if (!file.error().empty()) {
        err << "goldenhour: the recording " << inQuotes(options.record)
            << " could not be written: " << file.error() << "\n";
        return kExitCannotRun;
    }
    return code;
}

}  // namespace app
