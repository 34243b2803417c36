#include "app/options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace app {

namespace {

constexpr const char* kExitCodes =
    "Exit codes:\n"
    "  0  the game ended, or every check of the script held\n"
    "  1  a check of the script failed, or the window closed before its end\n"
    "  2  the command line or the script cannot be used as written\n"
    "  3  the game cannot run here: the data folder, the saved data, the game's own files or the window\n"
    "Scenario scripts and their output are described in docs/scenarios.md.";

// Decimal digits only, and nothing the type cannot hold: "-1" and "99999999999999999999" are refused
// rather than wrapped or clamped to something the player did not ask for.
bool readWholeNumber(const std::string& text, uint64_t most, uint64_t& into) {
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    uint64_t n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // Each test catches a different mistake: "12abc" stops before its end, a number beyond 64 bits
    // sets ec, and 16385 exceeds a `most` of 16384. `into` keeps its old value on failure.
    if (ec != std::errc() || end != text.data() + text.size() || n > most) return false;
    into = n;
    return true;
}

// A mistake on the command line: the message, and how to see what is allowed.
int usageError(std::ostream& err, const std::string& message) {
    err << "goldenhour: " << message << "\nRun with --help for more information.\n";
    return kExitUsage;
}

constexpr int kMaxScreenPixels = 16384;

// `text` split at `by` into exactly `count` whole numbers of pixels, each up to kMaxScreenPixels, read as
// every other number of the command line is (no signs, spaces or overflow).
bool readPixels(const std::string& text, char by, size_t count, std::vector<int>& into) {
    into.clear();
    size_t from = 0;
    for (;;) {
        size_t to = text.find(by, from);
        uint64_t n = 0;
        // For "1280x720" the first pass reads from 0 up to the x at 4, the second from 5 to the
        // end, where `to` is npos and substr stops at the end of the text. An empty part is
        // refused, so "1280x" fails.
        if (!readWholeNumber(text.substr(from, to - from), kMaxScreenPixels, n)) return false;
        // The limit of kMaxScreenPixels keeps the value well within an int.
        into.push_back(static_cast<int>(n));
        if (to == std::string::npos) break;
        from = to + 1;
    }
    // Surplus or absent parts show up here: "1x2x3" yields three numbers where two are wanted.
    return into.size() == count;
}

// "1280x720": two whole numbers of pixels from 1 to kMaxScreenPixels.
std::string readSize(const std::string& text, int& width, int& height) {
    std::vector<int> n;
    // readPixels has to come first: n[0] and n[1] exist for certain only once it has returned
    // true. It accepts 0, so the lower bound is tested here.
    if (!readPixels(text, 'x', 2, n) || n[0] < 1 || n[1] < 1)
        return "a size is WIDTHxHEIGHT in pixels, each from 1 to " + std::to_string(kMaxScreenPixels) + ": " +
               text;
    // Reached only when both numbers are good, so a refused size changes neither value.
    width = n[0], height = n[1];
    return {};
}

// "0,0,88,40": the left, top, right and bottom margins in pixels.
std::string readMargins(const std::string& text, Options& o) {
    std::vector<int> n;
    // Unlike a size, a margin may be 0.
    if (!readPixels(text, ',', 4, n)) return "the margins are LEFT,TOP,RIGHT,BOTTOM in pixels: " + text;
    o.safeLeft = n[0], o.safeTop = n[1], o.safeRight = n[2], o.safeBottom = n[3];
    return {};
}

// Bridges two conventions: the readers return an empty text for success, while CLI11 expects a
// callback to throw. ValidationError is a ParseError, so the catch around parse receives it.
void throwIfBad(const std::string& error) {
    if (!error.empty()) throw CLI::ValidationError(error);
}

// CLI11 lets a flag take a value, so that "--headless=no" would still run headless; here a flag takes
// none. The flag, or empty when every flag stands alone.
std::string flagWithAValue(int argc, const char* const* argv, std::string& value) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--") break;
        for (std::string_view flag : {"--headless", "--autoplay", "--gles"}) {
            if (arg.size() > flag.size() && arg.starts_with(flag) && arg[flag.size()] == '=') {
                value = arg.substr(flag.size() + 1);
                return std::string(flag);
            }
        }
    }
    return {};
}

// Why the play cannot be recorded as asked; empty when it can. A recording is a player's play at the
// window, replayed frame for frame: what would not be the same again has no place in it.
std::string recordRefusal(const Options& o) {
    if (o.record.empty()) return {};
    std::error_code ec;
    if (std::filesystem::symlink_status(o.record, ec).type() != std::filesystem::file_type::not_found)
        return "writes a new file, and \"" + o.record + "\" is already there";
    if (!o.script.empty()) return "does not go with --script: it records a player's play, not a script's";
    if (o.autoplay) return "does not go with --autoplay: it records a player's play, not the autopilot's";
    if (!o.promoFolder.empty())
        return "does not go with --promo-folder: downloads stay offline while a play is recorded";
    if (o.headless) return "records a play at the window, not a headless run";
    return {};
}

}  // namespace

std::optional<int> parseOptions(int argc, const char* const* argv, Options& options, std::ostream& out,
                                std::ostream& err) {
    std::string flagValue;
    if (std::string flag = flagWithAValue(argc, argv, flagValue); !flag.empty())
        return usageError(err, flag + " takes no value, not \"" + flagValue + "\"");

    CLI::App cli{"Golden Hour: drive the ambulance, save the casualty, beat the clock.", "goldenhour"};
    cli.footer(kExitCodes);
    cli.set_version_flag("--version", "goldenhour " GH_VERSION, "Print the version and exit");
    cli.add_flag("--headless", options.headless, "Run without a window or sound, at a fixed step of 1/60 s");
    CLI::Option* script =
        cli.add_option("--script", options.script, "Play a scenario script and check its expectations")
            ->type_name("FILE");
    CLI::Option* record =
        cli.add_option("--record", options.record,
                       "Play at the window and write the play to FILE, a new file, as a scenario that "
                       "--script replays")
            ->type_name("FILE");
    CLI::Option* dataDir = cli.add_option("--data-dir", options.dataDir,
                                          "Keep saved data in DIR (default: $XDG_DATA_HOME/goldenhour)")
                               ->type_name("DIR");
    std::string seed, frames, levels;
    CLI::Option* seedOption =
        cli.add_option("--seed", seed, "Seed of the random source, 0 to 18446744073709551615 (default: 1)")
            ->type_name("N");
    CLI::Option* scene =
        cli.add_option("--scene", options.scene,
                       "Start at the named scene instead of the first one (README.md lists the scenes)")
            ->type_name("NAME");
    CLI::Option* framesOption = cli.add_option("--frames", frames,
                                               "Stop after N frames, 0 to " + std::to_string(kMostFrames) +
                                                   " (runs without a script)")
                                    ->type_name("N");
    CLI::Option* promoFolder =
        cli.add_option(
               "--promo-folder", options.promoFolder,
               "Serve the cross-promotion from DIR on 127.0.0.1 (self.json, general.json and their media)")
            ->type_name("DIR");
    cli.add_flag("--autoplay", options.autoplay,
                 "Play the campaign from what is stored, the autopilot driving; one line per level result");
    CLI::Option* levelsOption =
        cli.add_option("--levels", levels, "With --autoplay: stop after N level results")->type_name("N");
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
        return code == static_cast<int>(CLI::ExitCodes::Success) ? kExitDone : kExitUsage;
    }

    if (seedOption->count()) {
        if (!readWholeNumber(seed, std::numeric_limits<uint64_t>::max(), options.seed))
            return usageError(
                err, "--seed must be a whole number from 0 to 18446744073709551615, not \"" + seed + "\"");
    }
    if (framesOption->count()) {
        uint64_t n = 0;
        if (!readWholeNumber(frames, kMostFrames, n))
            return usageError(err, "--frames must be a whole number from 0 to " +
                                       std::to_string(kMostFrames) +
                                       " (a day at 60 frames a second), not \"" + frames + "\"");
        if (!options.script.empty())
            return usageError(err, "--frames does not go with --script: a script plays to its last line");
        options.frames = n;
    }
    if (levelsOption->count()) {
        uint64_t n = 0;
        if (!readWholeNumber(levels, std::numeric_limits<int>::max(), n) || n == 0)
            return usageError(err, "--levels must be a whole number from 1 to " +
                                       std::to_string(std::numeric_limits<int>::max()) + ", not \"" + levels +
                                       "\"");
        if (!options.autoplay)
            return usageError(err, "--levels goes with --autoplay: it counts the autopilot's level results");
        options.levels = static_cast<int>(n);
    }
    if (options.autoplay && !options.script.empty())
        return usageError(err, "--autoplay does not go with --script: the autopilot or the script plays");
    if (std::string refusal = recordRefusal(options); record->count() && !refusal.empty())
        return usageError(err, "--record " + refusal);
    // An option given as "" would otherwise mean the same as leaving it out, or worse: an empty script
    // runs headless for ever.
    struct NonEmpty {
        const CLI::Option* option;
        const std::string& value;
        const char* needs;
    };
    const NonEmpty nonEmpty[] = {
        {dataDir, options.dataDir, "a folder, not an empty text (leave it out for the default)"},
        {script, options.script, "a scenario file, not an empty text"},
        {record, options.record, "a new file to write the play to, not an empty text"},
        {scene, options.scene, "a scene's name, not an empty text (leave it out for the first scene)"},
        {promoFolder, options.promoFolder, "a folder, not an empty text (leave it out for the publishers')"},
    };
    for (const NonEmpty& o : nonEmpty)
        if (o.option->count() && o.value.empty())
            return usageError(err, o.option->get_name() + " needs " + o.needs);
    return std::nullopt;
}

}  // namespace app
