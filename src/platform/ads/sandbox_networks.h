// The simulated SDKs, one per network, all driven by one AdSandbox.
#pragma once

#include <memory>

#include "platform/ads/backup_ad_network.h"
#include "platform/ads/main_ad_network.h"
#include "platform/ads/video_ad_network.h"

namespace rt {

class AdSandbox;

std::unique_ptr<MainAdNetwork> makeSandboxMainNetwork(AdSandbox& sandbox);
std::unique_ptr<VideoAdNetwork> makeSandboxVideoNetwork(AdSandbox& sandbox);
std::unique_ptr<BackupAdNetwork> makeSandboxBackupNetwork(AdSandbox& sandbox);

}  // namespace rt
