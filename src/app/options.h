// The command line of `goldenhour`.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    std::string script;   // a scenario to play; empty: the game as it is
    std::string dataDir;  // empty: $XDG_DATA_HOME/goldenhour or ~/.local/share/goldenhour
    uint64_t seed = 1;
    std::string scene;  // where the game (or a script's plain `start`) begins; empty: the first scene
    std::optional<uint64_t> frames;  // a run without a script stops after this many frames
    std::string promoFolder;         // cross-promotion served from this folder; empty: from the accounts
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
