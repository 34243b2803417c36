/*
 * Puts the ad loader, the identifiers and the network scripts on one object and returns it. The
 * identifiers are read from the asset folder only while no loader instance exists; otherwise the
 * config keeps its defaults, which are copied just the same.
 */
#include "content/ads_rig.h"

#include "ads/ad_ids.h"
#include "ads/ads_loader.h"
#include "ads/backup_ad_network_controller.h"
#include "ads/main_ad_network_script.h"
#include "ads/on_rewarded_complete.h"
#include "ads/video_ad_network_agent.h"
#include "platform/scene_object.h"
#include "platform/scenes.h"
#include "platform/world.h"

namespace content {

rt::SceneObject& addAdsRig(rt::SceneBuilder& scene) {
    rt::SceneObject& rig = scene.object(kAdsRigName);
    // A copy for a later scene goes at creation; its identifiers are never needed.
    game::AdIdConfig ids;
    if (!game::AdsLoader::instance)
        ids = game::loadAdIdConfig(scene.world().assetDir() + "/" + game::kAdIdFile, scene.world().log());

    rig.addComponent<game::AdsLoader>();
    auto& adIds = rig.addComponent<game::AdIds>();
    adIds.MainNetAppId = ids.MainNetAppId;
    adIds.MainNetBannerId = ids.MainNetBannerId;
    adIds.MainNetInterstitialId = ids.MainNetInterstitialId;
    adIds.MainNetRewardedVideoId = ids.MainNetRewardedVideoId;
    adIds.VideoNetGameId = ids.VideoNetGameId;
    rig.addComponent<game::MainAdNetworkScript>();
    // Test mode, like the key below, is set after addComponent has returned, so code that runs
    // while the component is being created does not see it yet.
    rig.addComponent<game::VideoAdNetworkAgent>().enableTestMode = ids.VideoNetTestMode;
    rig.addComponent<game::BackupAdNetworkController>().sdkKey = ids.BackupNetSdkKey;
    rig.addComponent<game::OnRewardedComplete>();
    return rig;
}

}  // namespace content
