#include "app/options.h"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace app {

namespace {

constexpr int kMaxScreenPixels = 16384;

// "1280x720": two whole numbers of pixels from 1 to kMaxScreenPixels.
std::string readSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char end = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &end) != 2 || w < 1 || h < 1 || w > kMaxScreenPixels ||
        h > kMaxScreenPixels)
        return "a size is WIDTHxHEIGHT in pixels, each from 1 to " + std::to_string(kMaxScreenPixels) + ": " +
               text;
    width = w, height = h;
    return {};
}

// "0,0,88,40": the left, top, right and bottom margins in pixels.
std::string readMargins(const std::string& text, Options& o) {
    int l = 0, t = 0, r = 0, b = 0;
    char end = 0;
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d%c", &l, &t, &r, &b, &end) != 4 || l < 0 || t < 0 || r < 0 ||
        b < 0 || l > kMaxScreenPixels || t > kMaxScreenPixels || r > kMaxScreenPixels || b > kMaxScreenPixels)
        return "the margins are LEFT,TOP,RIGHT,BOTTOM in pixels: " + text;
    o.safeLeft = l, o.safeTop = t, o.safeRight = r, o.safeBottom = b;
    return {};
}

void throwIfBad(const std::string& error) {
    if (!error.empty()) throw CLI::ValidationError(error);
}

}  // namespace

std::optional<int> parseOptions(int argc, const char* const* argv, Options& options, std::ostream& out,
                                std::ostream& err) {
    CLI::App cli{"Golden Hour: drive the ambulance, save the casualty, beat the clock.", "goldenhour"};
    cli.set_version_flag("--version", "goldenhour " GH_VERSION, "Print the version and exit");
    cli.add_flag("--headless", options.headless, "Run without a window or sound, at a fixed step of 1/60 s");
    cli.add_option("--script", options.script, "Play a scenario script and check its expectations")
        ->type_name("FILE");
    cli.add_option("--data-dir", options.dataDir,
                   "Keep saved data in DIR (default: $XDG_DATA_HOME/goldenhour)")
        ->type_name("DIR");
    cli.add_option("--seed", options.seed, "Seed of the random source (default: 1)")->type_name("N");
    cli.add_option("--scene", options.scene,
                   "Start at the named scene instead of the first one (README.md lists the scenes)")
        ->type_name("NAME");
    cli.add_option("--frames", options.frames, "Stop after N frames (runs without a script)")
        ->type_name("N")
        ->check(CLI::NonNegativeNumber);
    cli.add_option(
           "--promo-folder", options.promoFolder,
           "Serve the cross-promotion from DIR on 127.0.0.1 (self.json, general.json and their media)")
        ->type_name("DIR");
    cli.add_flag("--gles", options.gles, "Draw with OpenGL ES 3.0, as on a phone, instead of OpenGL 3.3");
    cli.add_option_function<std::string>(
           "--size",
           [&](const std::string& text) { throwIfBad(readSize(text, options.width, options.height)); },
           "The screen's size in pixels: the window's, and the screenshots' (default: 1280x720)")
        ->type_name("WxH");
    cli.add_option_function<std::string>(
           "--safe-area", [&](const std::string& text) { throwIfBad(readMargins(text, options)); },
           "Pixels at the left, top, right and bottom edges the UI keeps clear, as a phone's notch asks")
        ->type_name("L,T,R,B");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = cli.exit(e, out, err);
        // Help and version are answers; anything else is a mistake on the command line.
        return code == static_cast<int>(CLI::ExitCodes::Success) ? 0 : 2;
    }
    return std::nullopt;
}

}  // namespace app
