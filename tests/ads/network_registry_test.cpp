// The networks are held by id on both sides: the world's SDKs, and the components on the ads rig that
// the orchestrator asks. Another network joins with its own SDK and its own component, nothing else.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "ads/ad_network_agent.h"
#include "ads_world.h"
#include "platform/check.h"

namespace ads_test {
namespace {

// A fourth SDK: what a new network's interface and back end add.
class FourthNetwork : public rt::AdNetworkNamed<FourthNetwork> {
public:
    static constexpr std::string_view kId = "FourthNetwork";
    int shows = 0;
};

// Its component: it always has a full-screen ad ready.
class FourthNetworkAgent final : public game::AdNetworkAgent {
    RT_CLASS(FourthNetworkAgent)
public:
    static void describe(rt::Describer<FourthNetworkAgent>& d) { d.base<rt::Component>(); }
    std::string_view network() const override { return FourthNetwork::kId; }
    bool showFullScreen() override {
        ++world().ads().get<FourthNetwork>().shows;
        return true;
    }
};

TEST(NetworkRegistry, TheWorldHoldsEachSdkByItsIdAndAPutReplacesTheOneWithTheSameId) {
    rt::World world;
    rt::AdNetwork& sandboxMain = world.ads().get<rt::MainAdNetwork>();
    EXPECT_EQ(sandboxMain.id(), "MainAdNetwork");
    EXPECT_EQ(world.ads().find("VideoAdNetwork")->id(), "VideoAdNetwork");
    EXPECT_EQ(world.ads().find("BackupAdNetwork")->id(), "BackupAdNetwork");
    EXPECT_EQ(world.ads().find("FourthNetwork"), nullptr);
    EXPECT_THROW(world.ads().get<FourthNetwork>(), rt::CheckFailure) << "a network not in place";

    world.ads().put(std::make_unique<FourthNetwork>());
    FourthNetwork& fourth = world.ads().get<FourthNetwork>();
    world.ads().put(std::make_unique<FourthNetwork>());
    EXPECT_NE(&world.ads().get<FourthNetwork>(), &fourth) << "the new one took the old one's place";
    EXPECT_EQ(&world.ads().get<rt::MainAdNetwork>(), &sandboxMain) << "the others stay";
}

TEST(NetworkRegistry, TheOrchestratorFindsEveryNetworksComponentByIdAndAsksANewOneTheSameWay) {
    AdsWorld ads;
    ads.start();
    for (std::string_view id : {"MainAdNetwork", "VideoAdNetwork", "BackupAdNetwork"}) {
        game::AdNetworkAgent* agent = ads.ads().network(id);
        ASSERT_NE(agent, nullptr) << id;
        EXPECT_EQ(agent->network(), id);
    }
    EXPECT_EQ(ads.ads().network("FourthNetwork"), nullptr);

    ads.world.ads().put(std::make_unique<FourthNetwork>());
    auto& agent = ads.rig()->addComponent<FourthNetworkAgent>();
    ASSERT_EQ(ads.ads().network("FourthNetwork"), &agent);
    EXPECT_TRUE(agent.showFullScreen());
    EXPECT_EQ(ads.world.ads().get<FourthNetwork>().shows, 1);
}

}  // namespace
}  // namespace ads_test
