// A child process writes preferences and acknowledges each write once its set call has returned; the
// parent kills it at random moments and checks that every acknowledged write is in the file.
// GH_PREFS_KILL_ROUNDS and GH_PREFS_KILL_SEED let scripts/prefs-stress run it far longer.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "platform/log.h"
#include "platform/prefs.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDefaultRounds = 20;
constexpr unsigned kDefaultSeed = 1187;
constexpr int kRoundsPerFile = 20;  // keeps the file, and each check of it, small in long runs
constexpr int kMostAcksBeforeKill = 200;
constexpr int32_t kMostWrites = 1000000;  // a child whose parent is gone stops by itself

int envInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

std::string keyOf(int round, const std::string& name) {
    std::string key = std::to_string(round);
    key.append("/").append(name);
    return key;
}
std::string keyOf(int round, int32_t i) {
    return keyOf(round, std::to_string(i));
}
std::string lastKeyOf(int round) {
    return keyOf(round, "last");
}

// Write i stores one of the three types, so every kind of row is written when the kill comes.
void writeValue(rt::Prefs& prefs, int round, int32_t i) {
    switch (i % 3) {
        case 0:
            prefs.setInt(keyOf(round, i), i * 7 - 3);
            break;
        case 1:
            prefs.setFloat(keyOf(round, i), static_cast<float>(i) * 0.5f);
            break;
        default:
            prefs.setString(keyOf(round, i), "value " + std::to_string(i));
            break;
    }
}

void expectValue(const rt::Prefs& prefs, int round, int32_t i) {
    switch (i % 3) {
        case 0:
            EXPECT_EQ(prefs.getInt(keyOf(round, i), -1), i * 7 - 3) << keyOf(round, i);
            break;
        case 1:
            EXPECT_EQ(prefs.getFloat(keyOf(round, i), -1.0f), static_cast<float>(i) * 0.5f)
                << keyOf(round, i);
            break;
        default:
            EXPECT_EQ(prefs.getString(keyOf(round, i)), "value " + std::to_string(i)) << keyOf(round, i);
            break;
    }
}

[[noreturn]] void writeUntilKilled(const std::string& path, int round, int ackFd) {
    rt::Log log;
    auto prefs = rt::openSqlitePrefs(path, log);
    if (!prefs) _exit(3);
    for (int32_t i = 0; i < kMostWrites; ++i) {
        writeValue(*prefs, round, i);
        prefs->setInt(lastKeyOf(round), i);  // an overwrite, not only new rows
        if (write(ackFd, &i, sizeof i) != sizeof i) _exit(4);
    }
    _exit(0);
}

// A writer process and the read end of its acknowledgements. It is killed and reaped when it goes,
// so a failed assertion leaves nothing running.
class Writer {
public:
    Writer(const std::string& path, int round) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            writeUntilKilled(path, round, fds[1]);
        }
        close(fds[1]);
        if (pid_ > 0)
            fd_ = fds[0];
        else
            close(fds[0]);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    ~Writer() {
        kill();
        close(fd_);
    }

    bool started() const { return pid_ > 0 && fd_ >= 0; }

    // Reads one acknowledgement; false at the end of the pipe. Each is written in one call of less than
    // PIPE_BUF bytes, so it never arrives in pieces.
    bool readAck(int32_t& ack) {
        ssize_t n;
        do n = read(fd_, &ack, sizeof ack);
        while (n < 0 && errno == EINTR);
        return n == sizeof ack;
    }

    // The wait status of the writer.
    int kill() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            waitpid(pid_, &status_, 0);
            pid_ = 0;
        }
        return status_;
    }

private:
    pid_t pid_ = -1;
    int fd_ = -1;
    int status_ = 0;
};

bool anyDamagedFile(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) return true;
    return false;
}

TEST(PrefsKill, EveryAcknowledgedWriteSurvivesAKill) {
    const int rounds = envInt("GH_PREFS_KILL_ROUNDS", kDefaultRounds);
    const auto seed = static_cast<unsigned>(envInt("GH_PREFS_KILL_SEED", kDefaultSeed));
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> acksBeforeKill(0, kMostAcksBeforeKill);

    const char* root = std::getenv("TMPDIR");
    std::string pattern = std::string(root && *root ? root : "/tmp") + "/prefs-kill.XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;

    std::map<int, int32_t> lastAck;  // per round of the current file; -1 when nothing was acknowledged
    std::string path;
    for (int round = 0; round < rounds && !HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        if (round % kRoundsPerFile == 0) {
            path = (dir / ("prefs-" + std::to_string(round / kRoundsPerFile) + ".db")).string();
            lastAck.clear();
        }
        Writer writer(path, round);
        ASSERT_TRUE(writer.started());
        int32_t last = -1;
        int32_t ack = 0;
        const int target = acksBeforeKill(random);
        for (int n = 0; n < target && writer.readAck(ack); ++n) {
            ASSERT_EQ(ack, last + 1);
            last = ack;
        }
        const int status = writer.kill();
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the writer stopped by itself, exit status " << WEXITSTATUS(status);
        while (writer.readAck(ack)) {  // written before the kill: acknowledged too
            ASSERT_EQ(ack, last + 1);
            last = ack;
        }
        lastAck[round] = last;

        rt::Log log;
        auto prefs = rt::openSqlitePrefs(path, log);
        ASSERT_NE(prefs, nullptr);
        EXPECT_FALSE(log.contains(rt::LogLevel::Error, ""));
        EXPECT_FALSE(anyDamagedFile(dir));
        for (const auto& [written, acked] : lastAck) {
            for (int32_t i = 0; i <= acked; ++i) expectValue(*prefs, written, i);
            // The write after the last acknowledged one may or may not have landed, nothing later.
            const int32_t stored = prefs->getInt(lastKeyOf(written), -1);
            EXPECT_TRUE(stored == acked || stored == acked + 1) << "last " << stored << ", acked " << acked;
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
