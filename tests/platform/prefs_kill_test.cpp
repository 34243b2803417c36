// A black-box kill loop: a writer program acknowledges each write on stdout once its call has returned,
// and is killed with SIGKILL at a random point of its life: as it opens the store (one round in four)
// or among its writes and the syncs between them (the others), after a random number of
// acknowledgements, so that what a round covers is the same on a fast machine and a slow one. Then a reader
// checks that every acknowledged write survived, with no gap, and nothing after the write that was under way.
// GH_PREFS_KILL_ROUNDS and GH_PREFS_KILL_SEED let `make fuzz` (scripts/prefs-stress) run it longer.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "platform/log.h"
#include "platform/prefs.h"
#include "support/prefs_kill_values.h"
#include "support/temp_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kDefaultRounds = 20;
constexpr unsigned kDefaultSeed = 1187;
constexpr int kRoundsPerFile = 20;  // keeps the file, and each check of it, small in long runs
// The most acknowledgements a writing round waits for: a few hundred writes and a checkpoint or two.
constexpr int kMostAcksBeforeKill = 400;
// One round in four kills the writer while it opens the store, before its first write.
constexpr int kRoundsPerKillWhileOpening = 4;

int envInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

std::string writerProgram() {
    const char* dir = std::getenv("GH_TEST_BINARY_DIR");
    return std::string(dir ? dir : ".") + "/tests/prefs_writer";
}

// The writer process and its stdout. It is killed and reaped when it goes, so a failed assertion
// leaves nothing running.
class Writer {
public:
    Writer(const std::string& path, int round) {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const std::string program = writerProgram(), roundText = std::to_string(round);
        char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(path.c_str()),
                        const_cast<char*>(roundText.c_str()), nullptr};
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        fd_ = fds[0];
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    ~Writer() {
        kill();
        if (fd_ >= 0) close(fd_);
    }

    bool started() const { return pid_ > 0 && fd_ >= 0; }

    // The wait status of the writer.
    int kill() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            waitpid(pid_, &status_, 0);
            pid_ = 0;
        }
        return status_;
    }

    // Waits until the writer has printed `lines` lines (its "opening", then acknowledgements). False if
    // it stopped first.
    bool waitForLines(int lines) {
        char buffer[4096];
        while (std::count(text_.begin(), text_.end(), '\n') < lines) {
            ssize_t n = read(fd_, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            text_.append(buffer, static_cast<size_t>(n));
        }
        return true;
    }

    // Everything it printed before it died (call after kill()).
    std::string output() {
        std::string text = std::move(text_);
        char buffer[4096];
        ssize_t n;
        while ((n = read(fd_, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
            if (n > 0) text.append(buffer, static_cast<size_t>(n));
        return text;
    }

private:
    pid_t pid_ = -1;
    int fd_ = -1;
    int status_ = 0;
    std::string text_;  // read while waiting for the first acknowledgement
};

// The acknowledgements 0, 1, 2 … in order after the opening line; the last one, or -1 for none. A line
// cut short by the kill was never a whole acknowledgement and does not count.
int32_t lastAcknowledged(const std::string& output) {
    int32_t last = -1;
    const std::string opening = std::string(prefs_kill::kOpening) + "\n";
    if (output.rfind(opening, 0) != 0) {
        EXPECT_TRUE(opening.rfind(output, 0) == 0)
            << "the writer says it opens first: " << output.substr(0, 40);
        return last;
    }
    size_t start = opening.size();
    for (size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1) {
        const int32_t ack = static_cast<int32_t>(std::stol(output.substr(start, end - start)));
        EXPECT_EQ(ack, last + 1) << "acknowledgements come in order";
        last = ack;
    }
    return last;
}

bool anyDamagedFile(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) return true;
    return false;
}

TEST(PrefsKill, EveryAcknowledgedWriteSurvivesAKillAtAnyMoment) {
    ASSERT_TRUE(fs::exists(writerProgram())) << writerProgram();
    const int rounds = envInt("GH_PREFS_KILL_ROUNDS", kDefaultRounds);
    const auto seed = static_cast<unsigned>(envInt("GH_PREFS_KILL_SEED", kDefaultSeed));
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> acksBeforeKill(1, kMostAcksBeforeKill);

    test_support::TempFolder dir;
    std::map<int, int32_t> lastAck;  // per round of the current file; -1 when nothing was acknowledged
    std::string path;
    for (int round = 0; round < rounds && !testing::Test::HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        if (round % kRoundsPerFile == 0) {
            path = dir / ("prefs-" + std::to_string(round / kRoundsPerFile) + ".db");
            lastAck.clear();
        }
        Writer writer(path, round);
        ASSERT_TRUE(writer.started());
        const bool whileOpening = round % kRoundsPerKillWhileOpening == 0;
        const int acks = whileOpening ? 0 : acksBeforeKill(random);
        ASSERT_TRUE(writer.waitForLines(1 + acks)) << "the writer stopped before " << acks << " writes";
        const int status = writer.kill();
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the writer stopped by itself, exit status " << WEXITSTATUS(status);
        lastAck[round] = lastAcknowledged(writer.output());
        EXPECT_GE(lastAck[round] + 1, acks) << "the writes waited for were acknowledged";

        rt::Log log;
        auto prefs = rt::openSqlitePrefs(path, log);
        ASSERT_NE(prefs, nullptr);
        for (const rt::LogLine& l : log.lines()) EXPECT_NE(l.level, rt::LogLevel::Error) << l.text;
        EXPECT_FALSE(anyDamagedFile(dir.path()));
        for (const auto& [written, acked] : lastAck) {
            for (int32_t i = 0; i <= acked; ++i)
                ASSERT_TRUE(prefs_kill::holdsValue(*prefs, written, i)) << prefs_kill::keyOf(written, i);
            // The write after the last acknowledged one may or may not have landed, nothing later.
            const int32_t stored = prefs->getInt(prefs_kill::lastKeyOf(written), -1);
            EXPECT_TRUE(stored == acked || stored == acked + 1) << "last " << stored << ", acked " << acked;
            EXPECT_FALSE(prefs->hasKey(prefs_kill::keyOf(written, acked + 2)));
        }
    }
}

}  // namespace
