// No wall clock in the game: game time comes from the World's clock, so that a headless run is
// repeatable bit for bit. Only the places whose job is real time may read one: the window's pacing,
// the app, the scene loader's time budget, the downloads' deadlines, the browser's back ends, the name
// a damaged store is moved aside under, and the benchmarks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/source_tree.h"

namespace fs = std::filesystem;

namespace {

// Paths from the repository's root; a folder ends with '/', a prefix of file names with '*'.
const std::vector<std::string> kMayReadTheWallClock = {
    "src/platform/window/",     // paces frames and measures them
    "src/app/",                 // the front ends: the window's loop, the autoplay's report
    "src/platform/scenes.cpp",  // the seam of the background load's time budget
    "src/platform/web*",        // downloads' deadlines
    "src/platform/browser/",    // the browser's back ends
    "src/platform/prefs.cpp",   // a damaged store is moved aside under the date it was found
    "bench/",
};

bool mayRead(const std::string& path) {
    for (const std::string& allowed : kMayReadTheWallClock) {
        bool prefix = allowed.back() == '*';
        std::string head = prefix ? allowed.substr(0, allowed.size() - 1) : allowed;
        if (prefix || allowed.back() == '/' ? path.rfind(head, 0) == 0 : path == head) return true;
    }
    return false;
}

// The code of a file with its comments and literals blanked out, lines kept.
std::string codeOf(const std::string& text) {
    std::string out = text;
    for (size_t i = 0; i < out.size(); ++i) {
        auto blank = [&](size_t from, size_t to) {
            for (size_t j = from; j < to && j < out.size(); ++j)
                if (out[j] != '\n') out[j] = ' ';
        };
        if (out[i] == '/' && i + 1 < out.size() && (out[i + 1] == '/' || out[i + 1] == '*')) {
            bool line = out[i + 1] == '/';
            size_t end = line ? out.find('\n', i) : out.find("*/", i + 2);
            end = end == std::string::npos ? out.size() : (line ? end : end + 2);
            blank(i, end);
            i = end;
        } else if (out[i] == 'R' && i + 1 < out.size() && out[i + 1] == '"') {
            size_t open = out.find('(', i + 2);
            std::string close = ")" + out.substr(i + 2, open - i - 2) + "\"";
            size_t end = out.find(close, open);
            end = end == std::string::npos ? out.size() : end + close.size();
            blank(i, end);
            i = end;
        } else if (out[i] == '"' || out[i] == '\'') {
            // A digit separator (1'000) is no character literal.
            if (out[i] == '\'' && i > 0 && std::isxdigit(static_cast<unsigned char>(out[i - 1]))) continue;
            char quote = out[i];
            size_t j = i + 1;
            while (j < out.size() && out[j] != quote && out[j] != '\n') j += out[j] == '\\' ? 2 : 1;
            blank(i, j + 1);
            i = j;
        }
    }
    return out;
}

// What reads the wall clock: the standard clocks, the C and SDL calls. A call of `time(` or `clock(`
// counts where an expression stands, so a member named `time()` or `world().clock()` does not.
const std::regex kWallClock(
    R"re(\b(steady_clock|system_clock|high_resolution_clock|utc_clock|tai_clock|gps_clock|file_clock)\b)re"
    R"re(|\b(SDL_GetTicks|SDL_GetTicks64|SDL_GetPerformanceCounter|gettimeofday|clock_gettime|timespec_get)\s*\()re"
    R"re(|\bstd\s*::\s*(time|clock|localtime|gmtime)\s*\()re"
    R"re(|(^|[=(,{;+\-/!?|]|\breturn)\s*(::)?(time|clock)\s*\()re");

// The first line of `text` that reads the wall clock, or 0.
int wallClockLine(const std::string& text) {
    std::string code = codeOf(text);
    std::smatch m;
    if (!std::regex_search(code, m, kWallClock)) return 0;
    return 1 + static_cast<int>(std::count(code.begin(), code.begin() + m.position(0), '\n'));
}

TEST(WallClockRule, TheRuleKnowsAWallClockFromGameTime) {
    struct Case {
        const char* code;
        bool reads;
    };
    const std::vector<Case> cases = {
        {"auto t = std::chrono::steady_clock::now();", true},
        {"using Clock = std::chrono::system_clock;", true},
        {"Uint32 ms = SDL_GetTicks();", true},
        {"uint64_t c = SDL_GetPerformanceCounter();", true},
        {"std::time_t now = std::time(nullptr);", true},
        {"long n = time(nullptr);", true},
        {"double cpu = clock() / 1e6;", true},
        {"return time(0);", true},
        {"gettimeofday(&tv, nullptr);", true},
        {"float dt = world().clock().deltaTime();", false},
        {"double time() const { return time_; }", false},
        {"Clock& clock() { return clock_; }", false},
        {"// steady_clock would make runs differ", false},
        {"log().info(\"time(\");", false},
        {"int n = 1'000; double t = world().clock().time();", false},
    };
    for (const Case& c : cases) EXPECT_EQ(wallClockLine(c.code) != 0, c.reads) << c.code;
}

TEST(WallClockRule, OnlyTheListedPlacesReadTheWallClock) {
    int files = 0;
    for (const char* folder : {"src", "tests", "fuzz", "bench"}) {
        for (const fs::path& file : source_tree::sources(source_tree::kRoot / folder)) {
            ++files;
            std::string path = fs::relative(file, source_tree::kRoot).generic_string();
            if (mayRead(path)) continue;
            int line = wallClockLine(source_tree::read(file));
            EXPECT_EQ(line, 0) << path << ":" << line
                               << ": reads the wall clock; game time comes from world().clock(), and only "
                                  "the places this test lists may read real time";
        }
    }
    EXPECT_GT(files, 100) << "the tree was not found";
}

}  // namespace
