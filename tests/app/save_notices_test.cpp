// The player at the window is told when progress stops being saved and when it is saved again.
#include "app/save_notices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/prefs.h"
#include "platform/world.h"
#include "support/store_write_lock.h"
#include "support/temp_folder.h"

namespace {

using Notices = std::vector<std::string>;

TEST(SaveNotices, TheFirstFailedWriteAndTheFirstSavedOneAfterItAreShown) {
    test_support::TempFolder dir;
    rt::World world;
    world.setPrefs(rt::openSqlitePrefs(dir / "prefs.db", world.log()));
    app::tellThePlayerAboutSaving(world);
    rt::Prefs& prefs = world.prefs();
    prefs.setInt("TotalEarning", 300);
    // A write that succeeds with no failure before it shows nothing, so "saved again" can only
    // follow a failure.
    EXPECT_EQ(world.device().notices(), Notices{});
    {
        // The lock lives only in this block, so both writes inside it fail and the next one after
        // the brace can succeed.
        test_support::StoreWriteLock disk(dir / "prefs.db");
        prefs.setInt("TotalEarning", 570);
        prefs.setInt("UnlockedLevel", 4);
    }
    // Two writes failed, yet the list holds one notice: only the first failure of a run is told.
    EXPECT_EQ(world.device().notices(), Notices{"Progress cannot be saved"});
    prefs.setInt("Level", 4);
    EXPECT_EQ(world.device().notices(), (Notices{"Progress cannot be saved", "Progress saved again"}));
}

TEST(SaveNotices, AStoreThatCannotBeWrittenIsShownAtOnce) {
    test_support::TempFolder dir;
    // Nothing here creates the "drive" folder, so the link dangles and SQLite cannot create the
    // database behind it.
    std::filesystem::create_symlink(dir / "drive/prefs.db", dir / "prefs.db");
    rt::World world;
    world.setPrefs(rt::openSqlitePrefs(dir / "prefs.db", world.log()));
    app::tellThePlayerAboutSaving(world);
    world.prefs().setInt("TotalEarning", 300);
    EXPECT_EQ(world.device().notices(), Notices{"Progress cannot be saved"});
}

}  // namespace
