// What the preference store's tests do to its files: read and write them raw, run SQL beside the
// store, make a healthy store, and find the files a damaged one was moved to.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"
#include "platform/prefs.h"
#include "support/temp_folder.h"

namespace prefs_test {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact, so two reads can be compared for equality. A path that cannot
// be opened reads as an empty string.
inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Replaces the whole content. The stream is a temporary, so the bytes are flushed and the file
// closed before the caller's next statement.
inline void writeFile(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The ASSERT leaves this function but not the calling test. The connection closes before the
// return, so the store opened next does not share the file with it.
inline void runSql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// A missing file counts as 0 bytes, so a log that was removed and one that was emptied look alike.
inline uintmax_t sizeOf(const fs::path& path) {
    std::error_code ec;
    uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

// A healthy store with a few pages of keys ("key0" … "key399" and "k" = 1), closed.
inline void makeStore(const fs::path& file) {
    rt::Log log;
    auto prefs = rt::openSqlitePrefs(file.string(), log);
    ASSERT_NE(prefs, nullptr);
    // Key 27 holds fifty times 'b', since 27 % 26 is 1. The bad-row tests rebuild the same text,
    // so change both together.
    for (int i = 0; i < 400; ++i) prefs->setString("key" + std::to_string(i), std::string(50, 'a' + i % 26));
    prefs->setInt("k", 1);
}

inline size_t errorCount(const rt::Log& log) {
    return static_cast<size_t>(
        std::count_if(log.lines().begin(), log.lines().end(),
                      [](const rt::LogLine& l) { return l.level == rt::LogLevel::Error; }));
}

class SqlitePrefsTest : public testing::Test {
protected:
    // With an empty folder path, file() would name a file in the working directory; a failure here
    // keeps the test body from running.
    void SetUp() override { ASSERT_FALSE(dir_.path().empty()); }

    fs::path file(const std::string& name = "prefs.db") const { return dir_.path() / name; }

    // Files named prefs.db.damaged-<unix time>[.<n>]<suffix>.
    std::vector<fs::path> asideFiles(std::string_view suffix = "") const {
        constexpr std::string_view prefix = "prefs.db.damaged-";
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_.path())) {
            const std::string name = entry.path().filename().string();
            // Leaves at least one character for the stamp, so the substr length cannot wrap round
            // and front() and back() have something to read.
            if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
                !name.ends_with(suffix))
                continue;
            const std::string_view stamp =
                std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - suffix.size());
            // With no suffix asked for, "prefs.db.damaged-17-wal" gives the stamp "17-wal" and is
            // passed over, so logs are not counted as main files.
            if (stamp.find_first_not_of("0123456789.") == std::string_view::npos && stamp.front() != '.' &&
                stamp.back() != '.')
                found.push_back(entry.path());
        }
        // A directory is listed in no particular order.
        std::sort(found.begin(), found.end());
        return found;
    }

    test_support::TempFolder dir_;
    rt::Log log_;
};

}  // namespace prefs_test
