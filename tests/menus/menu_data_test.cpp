// The menus' data files are checked as they are read: every entry of the wrong kind or out of range is
// an error naming the file and the field, and an ambulance without a valid price is not for sale.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>

#include "content/menu_data.h"
#include "menus/menu_world.h"
#include "menus/vehicle_selection.h"
#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/ui.h"
#include "progress/keys.h"
#include "support/repository_paths.h"
#include "support/temp_folder.h"

namespace {

using content::kNotForSale;
using content::MenuFile;
using test_support::TempFolder;

// The shipped vehicles with the second one's price written as `price` (JSON text; empty: no price).
std::string vehiclesWithSecondPrice(const std::string& price) {
    // The price is pasted in without quotes, so the caller picks its JSON kind: `-300` becomes a
    // number, `"300"` with its own quotes a text. An empty string drops the whole key, which is
    // not the same as `null`. The third vehicle's 800 is fixed, so tests can see that a bad
    // neighbour leaves it alone.
    return R"({"vehicles": [{"name": "First", "price": 0}, {"name": "Second")" +
           (price.empty() ? std::string() : ", \"price\": " + price) +
           R"(}, {"name": "Third", "price": 800}]})";
}

TEST(MenuData, APriceIsAWholeNumberOfZeroOrMoreOrTheAmbulanceIsNotForSale) {
    struct Case {
        const char* price;  // as the file writes it
        int read;
        const char* error;  // empty: none
    };
    // The edges of int are tried on both sides: 2147483647 is read, 2147483648 is refused.
    // 4294967596 is 2^32 + 300, which would pass for a price of 300 if it were cut down to 32 bits
    // before the check; 299.9 would likewise pass for 299 if it were truncated.
    const Case cases[] = {
        {"300", 300, ""},
        {"0", 0, ""},
        {"2147483647", 2147483647, ""},
        {"299.9", kNotForSale, "vehicles[1].price must be a whole number of 0 or more, not 299.9"},
        {"4294967596", kNotForSale, "vehicles[1].price must be a whole number of 0 or more, not 4294967596"},
        {"2147483648", kNotForSale, "not 2147483648"},
        {"-300", kNotForSale, "not -300"},
        {"-2147483648", kNotForSale, "not -2147483648"},
        {"\"300\"", kNotForSale, "not \"300\""},
        {"null", kNotForSale, "not null"},
        {"", kNotForSale, "vehicles[1].price is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        // A fresh log and fresh data for each case, so an error left by an earlier one cannot
        // satisfy the checks below.
        rt::Log log;
        content::MenuData data;
        content::readMenuFile(MenuFile::Vehicles, vehiclesWithSecondPrice(c.price), "shop/vehicles.json",
                              data, log);
        // ASSERT rather than EXPECT, because the next lines index into the list.
        ASSERT_EQ(data.vehicles.size(), 3u);
        EXPECT_EQ(data.vehicles[1].price, c.read);
        EXPECT_EQ(data.vehicles[2].price, 800) << "the other entries are read as they are";
        // A bad price has to tell three things: the file and field, the reason, and what follows
        // for the ambulance.
        if (*c.error) {
            EXPECT_TRUE(
                log.contains(rt::LogLevel::Error, "Menu data: shop/vehicles.json: vehicles[1].price"));
            EXPECT_TRUE(log.contains(rt::LogLevel::Error, c.error));
            EXPECT_TRUE(log.contains(rt::LogLevel::Error, "that ambulance is not for sale"));
        } else {
            // The message after `<<` is evaluated only when the check fails, so `front()` is never
            // called on an empty log.
            EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
        }
    }
}

TEST(MenuData, EveryBadEntryIsAnErrorNamingTheFileAndTheField) {
    struct Case {
        MenuFile file;
        const char* text;
        const char* error;
    };
    // Indexes in the messages count from 0. Some rows hold further faults, such as entries without
    // a price, so the check asks that the named error is among those logged, not that it is the
    // only one.
    const Case cases[] = {
        {MenuFile::Vehicles, R"({"vehicles": [{}, {"price": 1, "speed": 1.5}]})",
         "vehicles[1].speed must be a whole number"},
        {MenuFile::Vehicles, R"({"vehicles": [{}, {"price": 1, "grip": -4}]})",
         "vehicles[1].grip must be a whole number"},
        {MenuFile::Vehicles, R"({"vehicles": [{"name": 7}, {"price": 1}]})",
         "vehicles[0].name must be a text, not 7"},
        {MenuFile::Vehicles, R"({"vehicles": [{"color": [0, 0, 256]}, {"price": 1}]})",
         "vehicles[0].color must be three whole numbers from 0 to 255, not [0,0,256]"},
        {MenuFile::Vehicles, R"({"vehicles": [{}, 5, {"price": 1}]})",
         "vehicles[1] must be an object, not 5"},
        {MenuFile::Vehicles, R"({"vehicles": {"first": {}}})", "vehicles must be a list"},
        {MenuFile::Vehicles, R"({"vehicles": [{}]})", "vehicles lists fewer than 2 ambulances"},
        {MenuFile::Vehicles, R"({"vehicles": [{}, {}, {}, {}, {}, {}, {}]})",
         "vehicles lists 7 ambulances; only the first 6"},
        {MenuFile::Vehicles, "[1, 2]", "not a JSON object"},
        {MenuFile::Menus, R"({"links": {"moreGames": 1}})", "links.moreGames must be a text, not 1"},
        {MenuFile::Menus, R"({"texts": {"play": ["PLAY"]}})", "texts.play must be a text, not [\"PLAY\"]"},
        {MenuFile::Menus, R"({"texts": "PLAY"})", "texts must be an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        rt::Log log;
        content::MenuData data;
        content::readMenuFile(c.file, c.text, "menus/file.json", data, log);
        // File name and error are joined into one text, so the field has to follow the file's name
        // directly.
        EXPECT_TRUE(log.contains(rt::LogLevel::Error, std::string("Menu data: menus/file.json: ") + c.error))
            << (log.lines().empty() ? "no error" : log.lines().front().text);
        // Whatever the file held, the screens get a list within these bounds: a list of one, or no
        // list at all, still yields the fewest, and a list of seven is cut.
        if (c.file == MenuFile::Vehicles) {
            EXPECT_GE(data.vehicles.size(), size_t(content::kFewestVehicles));
            EXPECT_LE(data.vehicles.size(), size_t(content::kMostVehicles));
            EXPECT_EQ(data.vehicles.front().price, 0) << "the first ambulance is always free";
        }
        if (c.file == MenuFile::Menus) {
            EXPECT_EQ(data.text("play"), "play") << "a bad text reads as its key";
        }
    }
}

// Every logged line fails the test with its own text, warnings included, so the shipped files have
// to load in silence.
TEST(MenuData, TheShippedFilesAreSound) {
    rt::Log log;
    content::MenuData data = content::loadMenuData(test_support::assetDir(), log);
    for (const rt::LogLine& l : log.lines()) ADD_FAILURE() << l.text;
    EXPECT_EQ(data.vehicles.size(), 6u);
    for (const auto& v : data.vehicles) EXPECT_GE(v.price, 0) << v.name;
}

// A folder takes the file's name: the path exists, yet there is nothing to read. The menus still
// get two ambulances, the fewest they accept.
TEST(MenuData, AFileThatIsNoRegularFileIsNotRead) {
    TempFolder assets;
    std::filesystem::create_directories(assets.path() / "menus" / "vehicles.json");
    rt::Log log;
    content::MenuData data = content::loadMenuData(assets.path().string(), log);
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "vehicles.json: it is not a regular file"));
    EXPECT_EQ(data.vehicles.size(), 2u);
}

// The shipped assets in a folder of the test's own, with the second ambulance priced as `price`.
class PricedAssets {
public:
    // Copy first, then overwrite: `copy` without an overwrite option fails on a file that is
    // already there, so the priced file has to come second.
    explicit PricedAssets(const std::string& price) {
        std::filesystem::copy(test_support::assetDir(), folder.path(),
                              std::filesystem::copy_options::recursive);
        folder.write("menus/vehicles.json", vehiclesWithSecondPrice(price));
    }
    // The options hold only the folder's path, so this object has to outlive the world made from
    // them; declare it before the world, as the test below does.
    rt::WorldOptions options() const {
        rt::WorldOptions o;
        o.assetDir = folder.path().string();
        return o;
    }
    TempFolder folder;
};

// A negative price is the costly case: 1000 covers -300, and paying it would raise the balance to
// 1300. Hence the checks on the balance as well as on the lock.
TEST(VehicleSelectionPrices, AnAmbulanceWithABadPriceStaysLockedAndCannotBeBought) {
    for (const char* price : {"-2147483648", "-300", "299.9"}) {
        SCOPED_TRACE(price);
        PricedAssets assets(price);
        menus_test::MenuWorld menus(assets.options());
        menus.world.prefs().setInt(game::key::kTotalEarning, 1000);
        menus.open(game::scene::kAmbulanceSelection);
        menus.driver.tapMethod("VehicleSelection", "RightFun");
        game::VehicleSelection& screen = *game::VehicleSelection::instance;
        EXPECT_TRUE(screen.isLocked);
        EXPECT_TRUE(screen.vehicleLockImage->activeSelf());
        EXPECT_FALSE(screen.buyBtn->object().activeSelf()) << "no buy button on what is not sold";
        EXPECT_EQ(screen.price->text, "\u2014");
        ASSERT_TRUE(screen.car_Price[1]->activeSelf());
        EXPECT_EQ(screen.car_Price[1]->getComponent<rt::Text>()->text, "NOT FOR SALE");
        // Called directly, since the buy button is hidden and the refusal has to come from the
        // method itself.
        screen.UnlockVehicle();
        EXPECT_EQ(menus.world.prefs().getInt(game::key::kTotalEarning), 1000);
        EXPECT_EQ(menus.world.prefs().getInt(game::key::kVehicle2), 0);
        EXPECT_EQ(menus.world.prefs().getInt(game::key::kCar), 0);
        EXPECT_TRUE(menus.world.log().contains(rt::LogLevel::Warning, "vehicle 1 has no valid price"));
        // The next one is sold as usual.
        menus.driver.tapMethod("VehicleSelection", "RightFun");
        menus.driver.tapMethod("VehicleSelection", "UnlockVehicle");
        // 1000 less the third vehicle's 800. The full sum is still there to spend only if the
        // refused purchase took nothing.
        EXPECT_EQ(menus.world.prefs().getInt(game::key::kTotalEarning), 200);
    }
}

TEST(VehicleSelectionPrices, AVehicleTheSceneGivesNoPriceIsNotSold) {
    menus_test::MenuWorld menus;
    menus.world.prefs().setInt(game::key::kTotalEarning, 1000);
    menus.open(game::scene::kAmbulanceSelection);
    game::VehicleSelection& screen = *game::VehicleSelection::instance;
    // Leaves a price for vehicle 0 only, so index 1 lies past the end of the list. The index is
    // set by hand to put `UnlockVehicle` itself to the test, without the arrow's handling in
    // between.
    screen.vehiclesPrices.resize(1);
    screen.activeObjectIdx = 1;
    screen.UnlockVehicle();
    EXPECT_EQ(menus.world.prefs().getInt(game::key::kTotalEarning), 1000);
    EXPECT_EQ(menus.world.prefs().getInt(game::key::kVehicle2), 0);
}

}  // namespace
