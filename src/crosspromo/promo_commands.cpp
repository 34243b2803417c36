/*
 * Redirects the cross-promotion addresses to a local folder. `servePromoFolder` starts a loopback
 * server and maps the popup's address and the accounts' addresses to it. The `serve` command
 * checks its folder when the command is parsed, but starts the server only when its step runs.
 */
#include "crosspromo/promo_commands.h"

#include <filesystem>

#include "crosspromo/promo_accounts.h"
#include "platform/loopback_server.h"
#include "platform/scenario/commands.h"
#include "platform/scenario/session.h"
#include "platform/world.h"

namespace game {

std::unique_ptr<rt::LoopbackServer> servePromoFolder(rt::World& world, const std::string& folder,
                                                     std::string& error) {
    std::unique_ptr<rt::LoopbackServer> server = rt::LoopbackServer::serve(folder, error);
    if (!server) return nullptr;
    rt::Web& web = world.web();
    web.mapAddress(std::string(kSelfPromoDescriptorUrl), server->address() + "self.json");
    // Every account gets the same file, so the row a scene picks makes no difference here.
    for (const PromoAccount& account : kPromoAccounts)
        web.mapAddress(std::string(account.descriptorUrl), server->address() + "general.json");
    world.log().info("Cross-promotion served from " + folder + " at " + server->address());
    return server;
}

void addCrossPromoScenarioCommands(rt::scenario::CommandSet& commands) {
    commands.addCommand("serve", [](rt::scenario::Args args, const rt::scenario::ParseContext& context) {
        args.expectCount(1, 1, "serve FOLDER");
        std::filesystem::path folder(args[0].text);
        // A relative folder is taken from the script's own folder, not from the working directory.
        if (folder.is_relative()) folder = std::filesystem::path(context.scriptFolder) / folder;
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec))
            throw rt::scenario::ScriptError("there is no folder " + folder.string() + " to serve");
        // The server lives as long as the script: for the rest of the run.
        auto server = std::make_shared<std::unique_ptr<rt::LoopbackServer>>();
        // The holder is still empty here and is filled when the step runs. Sharing it keeps the
        // closure copyable, which a captured `unique_ptr` would not.
        return rt::scenario::Step(
            [server, path = folder.lexically_normal().string()](rt::scenario::Session& s) {
                std::string error;
                *server = servePromoFolder(s.world(), path, error);
                if (*server)
                    s.pass();
                else
                    s.fail("a folder served on 127.0.0.1", error);
            });
    });
}

}  // namespace game
