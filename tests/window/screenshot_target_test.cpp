// Where a screenshot may be written: a scenario from a bug report names the path, so it makes a new
// file or replaces an earlier picture, and refuses everything else, naming the path.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "platform/window/screenshot.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using test_support::TempFolder;

// A 2×2 picture: enough to be a PNG.
const std::vector<uint8_t> kPixels(2 * 2 * 4, 200);

// Reads in binary so that two files can be compared byte for byte. A file that cannot be opened
// gives an empty string.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The size must match the 2 by 2 picture the tests write. SDL_FreeSurface accepts null, so a
// failed load needs no branch of its own.
bool isPng(const fs::path& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    bool ok = loaded && loaded->w == 2 && loaded->h == 2;
    SDL_FreeSurface(loaded);
    return ok;
}

TEST(ScreenshotTarget, ANewFileOrAnEarlierPictureIsWritten) {
    TempFolder dir;
    const std::string shot = dir / "shot.png";
    std::string error;
    ASSERT_TRUE(rt::writePng(shot, 2, 2, kPixels, error)) << error;
    EXPECT_TRUE(isPng(shot));
    const std::string first = contents(shot);
    // Same size as the first picture but another value, 20 instead of 200, so the file's bytes
    // have to change if the second write really happened.
    const std::vector<uint8_t> darker(kPixels.size(), 20);
    ASSERT_TRUE(rt::writePng(shot, 2, 2, darker, error)) << error;
    EXPECT_NE(contents(shot), first) << "the earlier picture is replaced";
    EXPECT_EQ(fs::status(shot).permissions() & fs::perms::others_read, fs::perms::others_read)
        << "a picture any user's tools may open, not a private temporary file";
    // Nothing is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// One thing that may already stand at the path: make sets it up, problem is the wording the
// refusal must contain, and name becomes part of the test's name, where GoogleTest allows no
// spaces or punctuation.
struct Target {
    const char* name;
    std::function<void(const TempFolder&)> make;  // puts something at dir/"shot.png"
    const char* problem;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a parameter instead
// of a dump of its bytes.
void PrintTo(const Target& t, std::ostream* out) {
    *out << t.name;
}

class RefusedTarget : public testing::TestWithParam<Target> {};

INSTANTIATE_TEST_SUITE_P(
    Targets, RefusedTarget,
    testing::Values(
        Target{"AUserFile", [](const TempFolder& d) { d.write("shot.png", "my thesis, chapter 3"); },
               "is not a PNG picture"},
        Target{"AnEmptyFile", [](const TempFolder& d) { d.write("shot.png", ""); }, "is not a PNG picture"},
        Target{"ALinkToAPicture",
               [](const TempFolder& d) {
                   std::string error;
                   ASSERT_TRUE(rt::writePng(d / "real.png", 2, 2, kPixels, error)) << error;
                   // The link leads to a genuine picture, so a check that followed it would accept
                   // the target; the refusal has to look at the link itself.
                   fs::create_symlink(d / "real.png", d / "shot.png");
               },
               "is a symbolic link"},
        Target{"ALinkToAUserFile",
               [](const TempFolder& d) {
                   d.write("notes.txt", "keep me");
                   fs::create_symlink(d / "notes.txt", d / "shot.png");
               },
               "is a symbolic link"},
        Target{"ADanglingLink",
               [](const TempFolder& d) { fs::create_symlink(d / "elsewhere.png", d / "shot.png"); },
               "is a symbolic link"},
        Target{"AFolder", [](const TempFolder& d) { fs::create_directory(d / "shot.png"); },
               "is not a regular file"},
        Target{"AFifo", [](const TempFolder& d) { ASSERT_EQ(mkfifo((d / "shot.png").c_str(), 0600), 0); },
               "is not a regular file"}),
    [](const testing::TestParamInfo<Target>& target) { return target.param.name; });

// Everything in the folder, by name, with what each holds or points at.
std::map<std::string, std::string> snapshot(const TempFolder& dir) {
    std::map<std::string, std::string> seen;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const fs::path& p = entry.path();
        // symlink_status does not follow links, so a dangling one is still recorded. Contents are
        // read from regular files only: opening a FIFO for reading would block until a writer
        // came.
        if (fs::is_symlink(fs::symlink_status(p)))
            seen[p.filename()] = "-> " + fs::read_symlink(p).string();
        else if (fs::is_regular_file(fs::symlink_status(p)))
            seen[p.filename()] = contents(p);
        else
            seen[p.filename()] = "(other)";
    }
    return seen;
}

TEST_P(RefusedTarget, IsLeftAsItWasAndNamedInTheError) {
    TempFolder dir;
    GetParam().make(dir);
    // Taken after make(), so it holds the obstacle and whatever that obstacle points at.
    const auto before = snapshot(dir);
    std::string error;
    EXPECT_FALSE(rt::writePng(dir / "shot.png", 2, 2, kPixels, error));
    // The / binds tighter than +, so the path is joined first and then quoted. The expected text
    // is the quoted path, a space and the problem.
    EXPECT_NE(error.find("\"" + dir / "shot.png" + "\" " + GetParam().problem), std::string::npos) << error;
    // Comparing the whole folder also catches a changed link target, an altered file behind a link
    // and a leftover temporary file.
    EXPECT_EQ(snapshot(dir), before) << "nothing written, replaced or left behind";
}

}  // namespace
