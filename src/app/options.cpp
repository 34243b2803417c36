#include "app/options.h"

#include <CLI/CLI.hpp>

namespace app {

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
    cli.add_flag("--autoplay", options.autoplay,
                 "Play the campaign from what is stored, the autopilot driving; one line per level result");
    cli.add_option("--levels", options.levels, "With --autoplay: stop after N level results")
        ->type_name("N")
        ->check(CLI::PositiveNumber);
    cli.add_flag("--gles", options.gles, "Draw with OpenGL ES 3.0, as on a phone, instead of OpenGL 3.3");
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
