#include "app/app.h"

#include <memory>
#include <optional>

#include "app/autoplay.h"
#include "app/data_folder.h"
#include "app/options.h"
#include "app/play.h"
#include "app/record.h"
#include "app/save_notices.h"
#include "app/window_factory.h"
#include "content/catalogue.h"
#include "content/essential_assets.h"
#include "crosspromo/promo_commands.h"
#include "platform/ads/ad_networks.h"
#include "platform/driver.h"
#include "platform/files.h"
#include "platform/folder_lock.h"
#include "platform/loopback_server.h"
#include "platform/prefs.h"
#include "platform/scenario/script.h"
#include "platform/world.h"

namespace app {

namespace {

constexpr const char* kAlreadyRunning = "Golden Hour is already running with this data folder";
constexpr const char* kPrefsFile = "prefs.db";

// A play-through of hours is a few hundred kilobytes of script.
constexpr size_t kLargestScript = size_t{8} << 20;

std::string inQuotes(const std::string& text) {
    return "\"" + text + "\"";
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
    if (!options.script.empty()) {
        rt::FileRead file = rt::readSmallFile(options.script, kLargestScript);
        if (!file.read()) {
            err << "goldenhour: cannot read the script " << inQuotes(options.script) << ": it "
                << (file.missing() ? "does not exist" : file.problem) << "\n";
            return kExitUsage;
        }
        scriptText = std::move(file.text);
    }

    std::string dataDir, error;
    if (!prepareDataFolder(options.dataDir, kPrefsFile, dataDir, error)) {
        err << "goldenhour: " << error << "\n";
        return kExitCannotRun;
    }
    // Before the world starts: it clears what interrupted downloads left, which another copy may be
    // writing.
    rt::FolderLock lock(dataDir);
    if (lock.state() == rt::FolderLock::State::HeldElsewhere) {
        err << "goldenhour: " << kAlreadyRunning << " (" << inQuotes(dataDir) << ")\n";
        return kExitCannotRun;
    }

    rt::WorldOptions worldOptions;
    worldOptions.seed = options.seed;
    worldOptions.dataDir = dataDir;
    rt::World world(std::move(worldOptions));
    world.log().setEcho(true);
    world.log().info("Assets from " + world.assetDir());
    if (std::string broken = content::checkEssentialAssets(world.assetDir()); !broken.empty()) {
        err << "goldenhour: cannot play without the game's own files (reinstall it): " << broken << "\n";
        return kExitCannotRun;
    }
    if (lock.state() == rt::FolderLock::State::NotAvailable)
        world.log().warning("The data folder is not locked (" + lock.problem() +
                            "); a second copy of the game on it could overwrite this one's progress");
    world.device().setScreenSize(options.width, options.height);
    world.device().setSafeArea({options.safeLeft, options.safeTop, options.safeRight, options.safeBottom});
    content::addScenes(world.scenes());
    content::registerClasses(world.classes());
    content::declareNames(world.names());

    if (!options.scene.empty() && world.scenes().indexOf(options.scene) < 0) {
        err << "goldenhour: there is no scene " << inQuotes(options.scene) << "; the scenes are "
            << sceneList(world.scenes()) << "\n";
        return kExitUsage;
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
            return kExitUsage;
        }
        script = std::move(parsed.script);
    }

    std::string prefsPath = dataDir + "/" + kPrefsFile;
    std::unique_ptr<rt::Prefs> prefs = rt::openSqlitePrefs(prefsPath, world.log());
    if (!prefs) {
        err << "goldenhour: cannot open the saved data " << inQuotes(prefsPath) << "\n";
        return kExitCannotRun;
    }
    world.setPrefs(std::move(prefs));

    std::unique_ptr<rt::Presenter> window;
    if (!options.headless) {
        window = openGameWindow(world, options, error);
        if (!window) {
            err << "goldenhour: cannot open the window: " << error << "\n"
                << "goldenhour: to play without a window, run with --headless\n";
            return kExitCannotRun;
        }
    }

    std::unique_ptr<rt::LoopbackServer> promoServer;
    if (!options.promoFolder.empty() &&
        !(promoServer = game::servePromoFolder(world, options.promoFolder, error))) {
        err << "goldenhour: cannot serve the cross-promotion: " << error << "\n";
        return kExitUsage;
    }

    if (window) tellThePlayerAboutSaving(world);

    rt::Driver driver(world, window.get());
    if (script) return playScript(*script, driver, window.get(), options, out);
    // Without a window the run reaches only this machine: the promotion's downloads fail, as they should.
    if (!window && !promoServer) err << kPromotionOffline << "\n";
    // The autopilot closes no ads: they close by themselves, as in every run without a player.
    if (options.autoplay) return playAutoplay(driver, options.levels, window != nullptr, out, err);
    if (!options.record.empty()) return recordGame(driver, options, err);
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
