// The world's ad networks: MainAdNetwork, VideoAdNetwork and BackupAdNetwork. Every run starts with
// the sandbox implementations; a phone build or a test puts others in place before the game's
// network components start. The world calls update() once a frame, so events arrive on the main loop.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/ad_sandbox.h"
#include "platform/ads/backup_ad_network.h"
#include "platform/ads/main_ad_network.h"
#include "platform/ads/video_ad_network.h"

namespace rt {

class World;

class AdNetworks {
public:
    // The file in the data folder that sets up the sandbox for a run.
    static constexpr const char* kSandboxFile = "ad_sandbox.json";

    explicit AdNetworks(World& world);
    ~AdNetworks();

    MainAdNetwork& main() { return *main_; }
    VideoAdNetwork& video() { return *video_; }
    BackupAdNetwork& backup() { return *backup_; }
    void setMain(std::unique_ptr<MainAdNetwork> network) { main_ = std::move(network); }
    void setVideo(std::unique_ptr<VideoAdNetwork> network) { video_ = std::move(network); }
    void setBackup(std::unique_ptr<BackupAdNetwork> network) { backup_ = std::move(network); }

    AdSandbox& sandbox() { return sandbox_; }
    // Reads sandbox settings from a file; a missing file changes nothing, a bad one is an error in
    // the log and changes nothing either.
    bool loadSandboxSettings(const std::string& path);

    void update(float realSeconds) { sandbox_.update(realSeconds); }

private:
    AdSandbox sandbox_;
    std::unique_ptr<MainAdNetwork> main_;
    std::unique_ptr<VideoAdNetwork> video_;
    std::unique_ptr<BackupAdNetwork> backup_;
};

}  // namespace rt
