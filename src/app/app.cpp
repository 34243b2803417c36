#include "app/app.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "app/data_folder.h"
#include "app/options.h"
#include "app/play.h"
#include "app/window_factory.h"
#include "content/catalogue.h"
#include "crosspromo/promo_commands.h"
#include "platform/ads/ad_networks.h"
#include "platform/driver.h"
#include "platform/loopback_server.h"
#include "platform/prefs.h"
#include "platform/scenario/script.h"
#include "platform/world.h"

namespace app {

namespace {

std::string inQuotes(const std::string& text) {
    return "\"" + text + "\"";
}

bool readFile(const std::string& path, std::string& text) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    text = bytes.str();
    return !in.bad();
}

std::string sceneList(const rt::Scenes& scenes) {
    std::string names;
    for (int i = 0; i < scenes.count(); ++i) names += (i ? ", " : "") + inQuotes(scenes.nameAt(i));
    return names.empty() ? "none" : names;
}

}  // namespace

int runApp(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    Options options;
    if (std::optional<int> code = parseOptions(argc, argv, options, out, err)) return *code;

    std::string scriptText;
    if (!options.script.empty() && !readFile(options.script, scriptText)) {
        err << "goldenhour: cannot read the script " << inQuotes(options.script) << "\n";
        return 2;
    }

    std::string dataDir, error;
    if (!prepareDataFolder(options.dataDir, dataDir, error)) {
        err << "goldenhour: " << error << "\n";
        return 1;
    }

    rt::WorldOptions worldOptions;
    worldOptions.seed = options.seed;
    worldOptions.dataDir = dataDir;
    rt::World world(std::move(worldOptions));
    world.log().setEcho(true);
    content::addScenes(world.scenes());
    content::registerClasses(world.classes());
    content::declareNames(world.names());

    if (!options.scene.empty() && world.scenes().indexOf(options.scene) < 0) {
        err << "goldenhour: there is no scene " << inQuotes(options.scene) << "; the scenes are "
            << sceneList(world.scenes()) << "\n";
        return 2;
    }

    // The whole script is checked before anything runs or is stored.
    std::optional<rt::scenario::Script> script;
    if (!options.script.empty()) {
        rt::scenario::CommandSet commands = rt::scenario::CommandSet::standard();
        content::addScenarioCommands(commands);
        rt::scenario::ParseResult parsed =
            rt::scenario::parseScript(options.script, scriptText, commands, world);
        if (!parsed.errors.empty()) {
            for (const std::string& e : parsed.errors) err << e << "\n";
            return 2;
        }
        script = std::move(parsed.script);
    }

    std::string prefsPath = dataDir + "/prefs.db";
    std::unique_ptr<rt::Prefs> prefs = rt::openSqlitePrefs(prefsPath, world.log());
    if (!prefs) {
        err << "goldenhour: cannot open the saved data " << inQuotes(prefsPath) << "\n";
        return 1;
    }
    world.setPrefs(std::move(prefs));

    std::unique_ptr<rt::Presenter> window;
    if (!options.headless) {
        window = openGameWindow(world, options, error);
        if (!window) {
            err << "goldenhour: cannot open the window: " << error << "\n"
                << "goldenhour: to play without a window, run with --headless\n";
            return 1;
        }
    }

    std::unique_ptr<rt::LoopbackServer> promoServer;
    if (!options.promoFolder.empty() &&
        !(promoServer = game::servePromoFolder(world, options.promoFolder, error))) {
        err << "goldenhour: cannot serve the cross-promotion: " << error << "\n";
        return 2;
    }

    rt::Driver driver(world, window.get());
    if (script) return playScript(*script, driver, window.get(), options, out);
    // The game at the window reaches the internet, in frames of real time. Every other run (a script,
    // headless) reaches only this machine, and gives the network real time in its fixed-step frames.
    if (window) {
        world.web().settings().loopbackOnly = false;
        world.web().settings().waitForNetworkMs = 0;
    }
    // A player at the window closes full-screen ads with their close button; scripted and headless
    // runs have nobody to press it, so there they close by themselves.
    if (window) world.ads().sandbox().settings().playerCloses = true;
    return playGame(driver, options, window != nullptr, err);
}

}  // namespace app
