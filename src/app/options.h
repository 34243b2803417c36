// The command line of `goldenhour`, and the exit codes a run ends with.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace app {

// What the exit code of a run says, one code for each kind of ending (docs/scenarios.md, README.md).
enum ExitCode : int {
    kExitDone = 0,         // the game ended, or every check of the script held
    kExitCheckFailed = 1,  // a check of the script failed, or the window closed before its end
    kExitUsage = 2,        // the command line or the script cannot be used as written
    kExitCannotRun = 3,    // the game cannot run here: the data folder, the saved data, its files, the window
};

// A day of play at 60 frames a second: a longer run is a mistake, not a plan.
inline constexpr uint64_t kMostFrames = 24 * 60 * 60 * 60;

struct Options {
    bool headless = false;
    std::string script;   // a scenario to play; empty: the game as it is
    std::string record;   // a new file the play at the window is written to, as a scenario; empty: none
    std::string dataDir;  // empty: $XDG_DATA_HOME/goldenhour or ~/.local/share/goldenhour
    uint64_t seed = 1;
    std::string scene;  // where the game (or a script's plain `start`) begins; empty: the first scene
    std::optional<uint64_t> frames;  // a run without a script stops after this many frames
    std::string promoFolder;         // cross-promotion served from this folder; empty: from the accounts
    bool autoplay = false;           // play the campaign with the autopilot from what is stored
    std::optional<int> levels;       // with autoplay: stop after this many level results
    bool gles = false;               // the window draws with OpenGL ES 3.0, as on a phone
    int width = 1280, height = 720;  // the screen's pixels: the window's size, and a headless screen's
    // Pixels at the left, top, right and bottom edges that the UI keeps clear, as a phone's notch asks.
    int safeLeft = 0, safeTop = 0, safeRight = 0, safeBottom = 0;
};

// Reads the command line into `options`. When the program should end at once (--help, --version, a
// bad option) the exit code comes back and the text has been written to `out` or `err`.
std::optional<int> parseOptions(int argc, const char* const* argv, Options& options, std::ostream& out,
                                std::ostream& err);

}  // namespace app
