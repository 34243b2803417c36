// What the data folder and the assets configure: remote settings, the ad sandbox, and the identifiers
// of the ad networks (which are never written to the log).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ads/ad_ids.h"
#include "ads/main_ad_network_script.h"
#include "ads_world.h"
#include "support/repository_paths.h"
#include "support/temp_folder.h"

namespace ads_test {

using test_support::TempFolder;
namespace {

using rt::AdKind;
using rt::AdNetworkId;

// Only the folder's path goes into the options, so callers declare their TempFolder ahead of the
// world, which is then destroyed first. The asset folder stays empty unless a test names one.
rt::WorldOptions inFolder(const TempFolder& data, const std::string& assets = {}) {
    rt::WorldOptions options;
    options.dataDir = data.path().string();
    options.assetDir = assets;
    return options;
}

TEST(RemoteSettingsFile, ValuesFromTheDataFolderHoldForTheRun) {
    TempFolder data;
    // The file has to be there before the world is built, since the getters are read straight
    // after the constructor with no load call in between.
    data.write("remote_settings.json", R"({"AdsStatus": false, "Lives": 3, "Motto": "go", "Odd": [1]})");
    rt::World world(inFolder(data));
    // Each fallback differs from the value in the file (true against false, 0 against 3, ""
    // against "go"), so a getter that ignored the file would fail here.
    EXPECT_FALSE(world.remote().getBool("AdsStatus", true));
    EXPECT_EQ(world.remote().getInt("Lives", 0), 3);
    EXPECT_EQ(world.remote().getString("Motto", ""), "go");
    // An array is dropped, not stored: has() denies the key and the warning names it, while its
    // three neighbours are kept.
    EXPECT_FALSE(world.remote().has("Odd"));
    EXPECT_TRUE(world.log().contains(rt::LogLevel::Warning, "Remote setting \"Odd\""));
}

TEST(RemoteSettingsFile, AMissingOrDamagedFileLeavesTheDefaults) {
    struct Case {
        const char* name;
        const char* text;  // null: no file
        // Whether an error line is expected. It is false for the missing file, which counts as an
        // ordinary start and must stay quiet.
        bool error;
    };
    // "damaged" breaks off inside the word false, so it does not parse; "[false]" is valid JSON
    // but an array, so it has no keys to look up.
    for (const Case& c : {Case{"missing", nullptr, false}, Case{"damaged", "{\"AdsStatus\": fal", true},
                          Case{"not an object", "[false]", true}}) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        if (c.text) data.write("remote_settings.json", c.text);
        rt::World world(inFolder(data));
        // The damaged text was about to say false. Reading true shows that nothing from a
        // half-parsed file is used.
        EXPECT_TRUE(world.remote().getBool("AdsStatus", true));
        EXPECT_EQ(world.log().contains(rt::LogLevel::Error, "Remote settings"), c.error);
    }
}

TEST(RemoteSettingsFile, ANumberTheGameCannotHoldIsLeftOutWithAWarning) {
    TempFolder data;
    // Small and Large are the exact ends of a 32-bit int. Cut down to 32 bits, Unsigned (2^64 - 1)
    // would become -1, Wide (2^32 + 2) would become 2 and Negative would become -2, all of them
    // believable values.
    data.write("remote_settings.json",
               R"({"Small": -2147483648, "Large": 2147483647, "Unsigned": 18446744073709551615,
                   "Wide": 4294967298, "Negative": -4294967298, "Huge": 1e300,
                   "Beyond64": 99999999999999999999999})");
    rt::World world(inFolder(data));
    EXPECT_EQ(world.remote().getInt("Small", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(world.remote().getInt("Large", 0), std::numeric_limits<int>::max());
    // Beyond64 is not in this list because it is judged by what getInt returns and logs, not by
    // has().
    for (const char* key : {"Unsigned", "Wide", "Negative", "Huge"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(world.remote().has(key)) << "not wrapped to something else";
        EXPECT_TRUE(
            world.log().contains(rt::LogLevel::Warning, "Remote setting \"" + std::string(key) + "\""));
    }
    // A whole number past 64 bits is no integer the game can hold: a read as one is a warning.
    EXPECT_EQ(world.remote().getInt("Beyond64", 7), 7);
    // Looked up after the getInt above, because it is the read as an integer that brings the
    // warning.
    EXPECT_TRUE(world.log().contains(rt::LogLevel::Warning, "Remote setting \"Beyond64\" is"));
}

// "AdsStatus" is a JSON boolean; anything else is named in a warning, once, and ads stay on.
TEST(RemoteSettingsFile, AnAdsStatusThatIsNotTrueOrFalseIsAWarningAndAdsStayOn) {
    // Raw JSON values, spliced into the file as they stand: a string, a number, null and an
    // object. A looser reading could take some of them for "off".
    for (const char* status : {R"("false")", "0", "null", R"({"on": false})"}) {
        SCOPED_TRACE(status);
        TempFolder data;
        data.write("remote_settings.json", std::string(R"({"AdsStatus": )") + status + "}");
        AdsWorld ads(rt::Platform::Android, inFolder(data));
        ads.start();
        ads.settle();
        // Two rotations give the setting more than one chance to be read, which the count of
        // warnings below depends on.
        ads.ads().First_Ads_Iteration();
        ads.ads().First_Ads_Iteration();
        EXPECT_EQ(ads.ads().firstIterationCounter, 2) << "the rotations run";
        const auto& lines = ads.world.log().lines();
        // Counted by hand because contains() only tells whether a line is there, not whether it is
        // there twice.
        const auto warnings = std::count_if(lines.begin(), lines.end(), [](const rt::LogLine& l) {
            return l.level == rt::LogLevel::Warning &&
                   l.text.find("Remote setting \"AdsStatus\"") != std::string::npos;
        });
        EXPECT_EQ(warnings, 1) << "one warning, not one per read";
    }
}

TEST(RemoteSettingsFile, AFileThatIsNoRegularFileIsRefusedAtOnce) {
    TempFolder data;
    // Opening a FIFO for reading normally blocks until somebody opens it for writing, so a loader
    // that opened the path without looking at its type would hang the test here.
    ASSERT_EQ(mkfifo((data / "remote_settings.json").c_str(), 0600), 0);  // nobody will ever write it
    // 2 << 20 is 2097152 bytes, twice the limit of 1 MiB. Both bad files sit in one folder, so
    // refusing one must not keep the other from being examined.
    data.write("ad_sandbox.json", std::string(2 << 20, ' '));
    rt::World world(inFolder(data));
    EXPECT_TRUE(world.log().contains(rt::LogLevel::Error, "remote_settings.json is not a regular file"));
    EXPECT_TRUE(world.log().contains(rt::LogLevel::Error, "ad_sandbox.json: is larger than 1 MiB"));
}

TEST(RemoteSettingsFile, AdsSwitchedOffThereStopTheRotations) {
    TempFolder data;
    // A proper boolean this time, the counterpart of the test above in which unusable values leave
    // the rotations running.
    data.write("remote_settings.json", R"({"AdsStatus": false})");
    AdsWorld ads(rt::Platform::Android, inFolder(data));
    ads.start();
    ads.settle();
    ads.ads().First_Ads_Iteration();
    // The counter itself stays at 0, so the switch takes effect before the rotation is counted,
    // not merely before an ad is shown.
    EXPECT_EQ(ads.ads().firstIterationCounter, 0);
    EXPECT_TRUE(ads.sandbox().shows().empty());
}

TEST(AdSandboxFile, SettingsFromTheDataFolderShapeTheRun) {
    TempFolder data;
    data.write("ad_sandbox.json", R"({"MainAdNetwork": {"interstitial": {"fill": false}}})");
    AdsWorld ads(rt::Platform::Android, inFolder(data));
    // Checked before start(): the sandbox settings are already read when the world has been
    // constructed.
    EXPECT_TRUE(ads.world.log().contains("Ad sandbox settings read from"));
    ads.start();
    ads.settle();
    // With "fill" false the load has to end in failure, and settle() lets that outcome arrive
    // before the script is asked.
    EXPECT_FALSE(game::MainAdNetworkScript::instance->interstitial->isLoaded());
    EXPECT_TRUE(
        ads.world.log().contains("HandleInterstitialFailedToLoad event received with message: No fill"));
}

TEST(AdSandboxFile, ABadFileIsAnErrorAndTheDefaultsHold) {
    TempFolder data;
    // The 0 is a number, not a boolean, and is refused instead of being read as false. The error
    // gives the full dotted path of the setting.
    data.write("ad_sandbox.json", R"({"MainAdNetwork": {"interstitial": {"fill": 0}}})");
    AdsWorld ads(rt::Platform::Android, inFolder(data));
    EXPECT_TRUE(ads.world.log().contains(rt::LogLevel::Error,
                                         "MainAdNetwork.interstitial.fill must be true or false"));
    // True is the default. Had the 0 been taken for false, this would be false.
    EXPECT_TRUE(ads.sandbox().settings().of(AdNetworkId::Main, AdKind::Interstitial).fills);
}

// Returns the shipped file as raw text, so the test can search the log for its values without
// spelling any of them out. If the file cannot be opened the text is empty, and parsing it throws,
// which fails the test.
std::string shippedIds() {
    std::ifstream in(test_support::assetDir() + "/" + game::kAdIdFile);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(AdIdentifiers, TheShippedConfigurationGivesEveryNetworkItsIds) {
    AdsWorld ads;
    ads.start();
    ads.settle();
    // Goes line by line instead of asking contains(), so a failure prints the text of the error.
    for (const rt::LogLine& l : ads.world.log().lines()) EXPECT_NE(l.level, rt::LogLevel::Error) << l.text;
    EXPECT_FALSE(game::AdIds::_instance->MainNetAppId.empty());
    EXPECT_FALSE(game::AdIds::_instance->VideoNetGameId.empty());
    EXPECT_TRUE(game::MainAdNetworkScript::instance->interstitial->isLoaded());
    EXPECT_TRUE(ads.world.ads().get<rt::VideoAdNetwork>().isReady("video"));
    EXPECT_TRUE(ads.world.ads().get<rt::BackupAdNetwork>().hasPreloadedInterstitial());
    // No identifier or key reaches the log.
    nlohmann::json ids = nlohmann::json::parse(shippedIds());
    // The keys come from the file, not from a list here, so an identifier added to it later is
    // checked as well.
    for (const auto& [key, value] : ids.items()) {
        // get<std::string>() throws on a value of another type, so those are passed over.
        if (!value.is_string()) continue;
        for (const rt::LogLine& l : ads.world.log().lines())
            EXPECT_EQ(l.text.find(value.get<std::string>()), std::string::npos) << key << " in: " << l.text;
    }
}

TEST(AdIdentifiers, AMissingConfigurationNamesWhatIsMissingAndThatNetworkHasNoAds) {
    struct Case {
        const char* name;
        const char* file;  // null: no configuration at all
        // Fragments that must each turn up in an error line; they may share one line or come from
        // several.
        std::vector<std::string> errors;
        bool main, video, backup;  // which networks have ads
    };
    // The three middle cases spoil one identifier each, so one flag is false and the other two are
    // true: a network without its identifier must not take the others down. The first and last
    // cases have no usable object at all and switch off all three.
    const Case cases[] = {
        {"no file",
         nullptr,
         {"Ad identifier configuration", "is missing; no ad network will have ads"},
         false,
         false,
         false},
        {"no application id",
         R"({"MainNetBannerId": "b", "MainNetInterstitialId": "i", "MainNetRewardedVideoId": "r",
             "VideoNetGameId": "g", "BackupNetSdkKey": "k"})",
         {"Ad identifier \"MainNetAppId\" is missing from", "MainAdNetwork will have no ads"},
         false,
         true,
         true},
        {"no game id",
         R"({"MainNetAppId": "a", "MainNetBannerId": "b", "MainNetInterstitialId": "i",
             "MainNetRewardedVideoId": "r", "VideoNetGameId": "", "BackupNetSdkKey": "k"})",
         {"Ad identifier \"VideoNetGameId\" is missing from", "VideoAdNetwork game id is empty"},
         true,
         false,
         true},
        {"no SDK key",
         R"({"MainNetAppId": "a", "MainNetBannerId": "b", "MainNetInterstitialId": "i",
             "MainNetRewardedVideoId": "r", "VideoNetGameId": "g"})",
         {"Ad identifier \"BackupNetSdkKey\" is missing from", "BackupAdNetwork: initialisation failed"},
         true,
         true,
         false},
        {"not JSON",
         "{MainNetAppId",
         {"is not a JSON object; no ad network will have ads"},
         false,
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder assets;
        // For the null case the folder exists but stays empty, so it is the file that is missing,
        // not the asset folder.
        if (c.file) assets.write(game::kAdIdFile, c.file);
        rt::WorldOptions options;
        options.assetDir = assets.path().string();
        AdsWorld ads(rt::Platform::Android, std::move(options));
        ads.start();
        ads.settle();
        for (const std::string& e : c.errors)
            EXPECT_TRUE(ads.world.log().contains(rt::LogLevel::Error, e)) << e;
        // Compared with the flag instead of expected to be true, so a network that has ads when it
        // should have none fails too.
        EXPECT_EQ(game::MainAdNetworkScript::instance->interstitial->isLoaded(), c.main);
        EXPECT_EQ(ads.world.ads().get<rt::VideoAdNetwork>().isReady("video"), c.video);
        EXPECT_EQ(ads.world.ads().get<rt::BackupAdNetwork>().hasPreloadedInterstitial(), c.backup);
        // Asking for ads from a network without identifiers is not an error for the player.
        ads.ads().First_Ads_Iteration();
        // The count goes up in each case, even with all three networks without ads: the rotation
        // still runs.
        EXPECT_EQ(ads.ads().firstIterationCounter, 1);
    }
}

}  // namespace
}  // namespace ads_test
