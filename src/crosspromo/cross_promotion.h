// CrossPromotion: the promotion spots of the home screen and of the loading screen. It downloads its
// own descriptor at each start, caches each listed game's video, icon and loading picture, and shows a
// game (its looping video or pictures) or, when no game media is there, the publisher account's own
// branding. Which descriptor and account come from the account table, by `SelectGameStore`.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "crosspromo/promo_settings.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/routine.h"
#include "platform/ui.h"
#include "platform/video_player.h"

namespace rt {
class SceneObject;
}

namespace game {

class CrossPromotion final : public rt::Component {
    RT_CLASS(CrossPromotion)
public:
    static void describe(rt::Describer<CrossPromotion>& d);

    struct AppItem {
        std::string AppTitle, VideoURL, IconURL, LoadingImageURL, Id, AccountName;
    };
    struct CrossPromoDescriptor {
        int AppsCount = 0;
        int Version = 0;
        std::vector<AppItem> Items;
    };

    int SelectGameStore = 0;
    std::string MoreAppLink;
    std::string configFileUrl;
    rt::Ref<rt::SceneObject> HomeCrossPromotionObject;
    rt::Ref<rt::SceneObject> LoadingCrossPromotionObject;
    rt::Ref<rt::VideoPlayer> HomeVideoPlayer;
    rt::Ref<rt::VideoPlayer> LoadingVideoPlayer;
    rt::Ref<rt::VideoPlayer> FullscreenVideoPlayer;
    std::shared_ptr<const rt::Texture> AccountIcon;
    std::shared_ptr<const rt::Texture> AccountPromoImage;
    rt::VideoClip AccountVideo;
    std::string AccountName;
    std::string PlayAccountUrl;
    rt::Ref<rt::Image> HomeImage;
    rt::Ref<rt::Text> HomeGameNameText;
    rt::Ref<rt::Button> HomeButton;
    rt::Ref<rt::Image> LoadingImage;
    rt::Ref<rt::Image> LoadingScreenIcon;
    rt::Ref<rt::Text> LoadingGameNameText;
    rt::Ref<rt::Text> LoadingAccountText;
    rt::Ref<rt::Button> LoadingButton;
    bool _updatesChecked = false;
    bool isCrossPromotionEnabled = true;
    bool isVideoAvailable = false;
    bool isPromoAvailable = false;
    bool isIconAvailable = false;
    PromoSettings settings;

    static inline rt::Ref<CrossPromotion> instance;

    void awake() override;
    void start() override;

    void ShowLoadingCrossPromotion();
    void ShowFullScreenCrossPromotion();
    std::function<void()> getBtnAction(const std::string& storeId);
    std::function<void()> AccountLink();

    void LoadJsonFile();
    // `source` names the document in the error line of one that is refused.
    std::optional<CrossPromoDescriptor> parseResponse(std::string_view json,
                                                      std::string_view source = "the descriptor");
    AppItem parseItem(const nlohmann::json& node) const;
    rt::Routine DownloadJsonDescriptor();
    void DownloadData(const std::string& json, const std::string& address = {});
    rt::Routine DownloadVideos(bool isForceReplace);
    rt::Routine DownloadImages(bool isForceReplace);
    rt::Routine DownloadVideo(int index);
    rt::Routine DownloadPromos(int index);
    rt::Routine DownloadIcons(int index);
    void CheckDataStatus();
    void UpdateHomeScreen();
    void LoadHomeCP(bool loadVideo);

    const std::optional<CrossPromoDescriptor>& currentDescriptor() const { return _currentDesc; }

private:
    int currentVersion() const { return _currentDesc ? _currentDesc->Version : -1; }
    int currentAppsCount() const { return _currentDesc ? _currentDesc->AppsCount : 0; }
    // A game other than the running app, drawn at random; none when the list has no such game.
    std::optional<int> chooseGame();
    void showAccountOnHome();
    void showAccountOnLoading();
    void showGameOnLoading(int r, bool withVideo);
    void bind(rt::Button& button, std::function<void()> action);
    void playFile(rt::VideoPlayer& player, const std::string& path);
    // Fetches one file of a game into the cache; yields the error text, empty when the file was written.
    // Only a picture (or a video) the game can show replaces a cached file.
    rt::Routine fetchFile(std::string address, std::string fileName, bool video);
    // An unreadable cache takes every cached media file with it: nothing says which games they were of.
    void dropCachedMedia();
    std::string descriptorBase() const;

    std::optional<CrossPromoDescriptor> _currentDesc;
    std::string descriptorAddress_;
};

}  // namespace game
