// The orchestrator and its companions live for the whole run: the first rig wins, a later scene's copy
// removes itself, and the steps and rewards carry on across scene loads.
#include <gtest/gtest.h>

#include "ads/ad_ids.h"
#include "ads/backup_ad_network_controller.h"
#include "ads/main_ad_network_script.h"
#include "ads/on_rewarded_complete.h"
#include "ads_world.h"
#include "progress/keys.h"

namespace ads_test {
namespace {

// Objects already destroyed can still be in the world's list, so they are left out; counting them
// would make a copy that had removed itself look like a second rig.
int rigs(rt::World& world) {
    int n = 0;
    for (const auto& o : world.objects()) n += !o->destroyed() && o->name() == content::kAdsRigName;
    return n;
}

// The counters are moved to 1 and 2 before the scene changes. A rig that took over from the first
// would bring counters of its own, so the unchanged values show that the same object carries on.
TEST(Singletons, TheFirstRigLastsAndALaterSceneCopyRemovesItself) {
    AdsWorld ads;
    ads.start();
    game::AdsLoader* first = game::AdsLoader::instance.get();
    ads.ads().First_Ads_Iteration();
    ads.ads().Third_Ads_Iteration();
    ads.ads().Third_Ads_Iteration();
    ads.world.scenes().load("Next");
    ads.world.tick(kFrame);
    ads.world.tick(kFrame);
    EXPECT_EQ(ads.world.scenes().current(), "Next");
    EXPECT_NE(ads.world.find("NextScreen"), nullptr);
    EXPECT_EQ(rigs(ads.world), 1);
    EXPECT_EQ(game::AdsLoader::instance.get(), first);
    EXPECT_EQ(ads.ads().firstIterationCounter, 1);
    EXPECT_EQ(ads.ads().thirdIterationCounter, 2);
    // Every companion is still the first rig's.
    rt::SceneObject* rig = &first->object();
    EXPECT_EQ(&game::AdIds::_instance->object(), rig);
    EXPECT_EQ(&game::MainAdNetworkScript::instance->object(), rig);
    EXPECT_EQ(&game::BackupAdNetworkController::instance->object(), rig);
    EXPECT_EQ(&game::OnRewardedComplete::instance->object(), rig);
}

// The next scene is loaded before anything settles, so the reward is still pending when the scene
// changes. The 100 must reach the stored earnings afterwards.
TEST(Singletons, ARewardStartedInOneSceneIsPaidInTheNext) {
    AdsWorld ads;
    ads.start();
    ads.settle();
    ads.ads().FreeCash();
    ads.world.scenes().load("Next");
    ads.settle();
    EXPECT_EQ(ads.world.prefs().getInt(game::key::kTotalEarning), 100);
}

// Once its object is destroyed, the instance must test as false. Otherwise the rig of the next
// scene would take itself for a copy and remove itself, leaving the run without any.
TEST(Singletons, AnInstanceWhoseObjectHasGoneCountsAsNone) {
    AdsWorld ads;
    ads.start();
    ads.world.destroy(*ads.rig());
    ads.world.tick(kFrame);
    EXPECT_FALSE(game::AdsLoader::instance);
    ads.world.scenes().load("Next");
    ads.world.tick(kFrame);
    ads.world.tick(kFrame);
    ASSERT_TRUE(game::AdsLoader::instance);
    EXPECT_EQ(rigs(ads.world), 1);
    EXPECT_TRUE(game::MainAdNetworkScript::instance);
}

}  // namespace
}  // namespace ads_test
