// `serve FOLDER`, `--promo-folder` and the `file` condition: every descriptor address of the game
// points at the served folder, and a script naming a folder or a file wrongly is refused before it runs.
#include <gtest/gtest.h>

#include "content/catalogue.h"
#include "crosspromo/promo_accounts.h"
#include "crosspromo/promo_commands.h"
#include "platform/loopback_server.h"
#include "platform/scenario/script.h"
#include "platform/world.h"
#include "support/temp_folder.h"

namespace {

TEST(PromoCommands, AServedFolderStandsInForEveryDescriptor) {
    test_support::TempFolder folder;
    rt::World world;
    std::string error;
    std::unique_ptr<rt::LoopbackServer> server = game::servePromoFolder(world, folder.path().string(), error);
    // A null server means failure, with the reason in error. The check is an ASSERT because the
    // pointer is dereferenced below.
    ASSERT_TRUE(server) << error;
    // The popup's descriptor maps to self.json, while the accounts in the table all share
    // general.json. The file name is joined to address() without adding a slash.
    EXPECT_EQ(world.web().mappedAddress(std::string(game::kSelfPromoDescriptorUrl)),
              server->address() + "self.json");
    for (const game::PromoAccount& account : game::kPromoAccounts)
        EXPECT_EQ(world.web().mappedAddress(std::string(account.descriptorUrl)),
                  server->address() + "general.json");
    // A folder that does not exist gives no server, even though the same world is already mapped
    // to another.
    EXPECT_FALSE(game::servePromoFolder(world, (folder / "missing"), error));
}

TEST(PromoCommands, BadFoldersAndFileNamesAreRefusedBeforeTheRun) {
    rt::World world;
    content::addScenes(world.scenes());
    content::registerClasses(world.classes());
    rt::scenario::CommandSet commands = rt::scenario::CommandSet::standard();
    content::addScenarioCommands(commands);
    // The cases are a folder that does not exist, a missing argument for each command, a name with
    // a path in it, the parent folder and an empty name.
    const char* bad[] = {"serve \"/no/such/folder\"", "serve",
                         "expect file NAME",          "expect file \"a/b.json\"",
                         "expect file \"..\"",        "run-until file \"\" 3"};
    for (const char* line : bad)
        EXPECT_EQ(rt::scenario::parseScript("bad.scenario", line, commands, world).errors.size(), 1u) << line;
    const char* good =
        "serve \".\"\nexpect not file \"GeneralCrossPromotion.json\"\nrun-until file \"x.png\" 1\n";
    // The folder exists and both names are plain, so all three commands parse, the negated
    // condition included.
    EXPECT_TRUE(rt::scenario::parseScript("good.scenario", good, commands, world).errors.empty());
}

}  // namespace
