/*
 * Registers the six ad component classes under the "ads" folder; a new ad component needs its own
 * add call in this chain, and its header included above.
 */
#include "ads/classes.h"

#include "ads/ad_ids.h"
#include "ads/ads_loader.h"
#include "ads/backup_ad_network_controller.h"
#include "ads/main_ad_network_script.h"
#include "ads/on_rewarded_complete.h"
#include "ads/video_ad_network_agent.h"
#include "platform/describe.h"

namespace game {

void registerAdsClasses(rt::ClassRegistry& classes) {
    classes.folder("ads")
        .add<AdsLoader>()
        .add<AdIds>()
        .add<MainAdNetworkScript>()
        .add<VideoAdNetworkAgent>()
        .add<BackupAdNetworkController>()
        .add<OnRewardedComplete>();
}

}  // namespace game
