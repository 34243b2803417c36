/*
 * Promotes other games on a home spot and a loading spot, from a JSON list cached in the data
 * folder beside the media of its games. start() reads the cached list and starts the download;
 * DownloadData() compares the versions, replaces the cache if the new list is newer, and starts
 * the routines that fetch videos and pictures. Those routines and CheckDataStatus() set the
 * availability flags, by which UpdateHomeScreen() and ShowLoadingCrossPromotion() choose between a
 * randomly drawn game and the account. Media files are named by a game's position in the list, so
 * the list and the files have to change together.
 */
#include "crosspromo/cross_promotion.h"

#include <nlohmann/json.hpp>

#include "crosspromo/cross_promo_utils.h"
#include "crosspromo/descriptor_json.h"
#include "crosspromo/media_fetch.h"
#include "crosspromo/promo_accounts.h"
#include "crosspromo/self_cross_promotion_handler.h"
#include "platform/image_decoder.h"
#include "platform/scene_object.h"
#include "platform/world.h"

namespace game {

namespace {
using RoutineWithData = SelfCrossPromotionHandler::RoutineWithData;
using ImageType = CrossPromoUtils::ImageType;
constexpr const char* kPrefix = "SelfCrossPromo: ";
constexpr const char* kNone = "-";  // a media address that stands for no media
}  // namespace

void CrossPromotion::describe(rt::Describer<CrossPromotion>& d) {
    d.base<rt::Component>()
        .field("SelectGameStore", &CrossPromotion::SelectGameStore)
        .field("MoreAppLink", &CrossPromotion::MoreAppLink)
        .field("configFileUrl", &CrossPromotion::configFileUrl)
        .field("HomeCrossPromotionObject", &CrossPromotion::HomeCrossPromotionObject)
        .field("LoadingCrossPromotionObject", &CrossPromotion::LoadingCrossPromotionObject)
        .field("HomeVideoPlayer", &CrossPromotion::HomeVideoPlayer)
        .field("LoadingVideoPlayer", &CrossPromotion::LoadingVideoPlayer)
        .field("FullscreenVideoPlayer", &CrossPromotion::FullscreenVideoPlayer)
        .field("AccountIcon", &CrossPromotion::AccountIcon)
        .field("AccountPromoImage", &CrossPromotion::AccountPromoImage)
        .field("AccountVideo", &CrossPromotion::AccountVideo)
        .field("AccountName", &CrossPromotion::AccountName)
        .field("PlayAccountUrl", &CrossPromotion::PlayAccountUrl)
        .field("HomeImage", &CrossPromotion::HomeImage)
        .field("HomeGameNameText", &CrossPromotion::HomeGameNameText)
        .field("HomeButton", &CrossPromotion::HomeButton)
        .field("LoadingImage", &CrossPromotion::LoadingImage)
        .field("LoadingScreenIcon", &CrossPromotion::LoadingScreenIcon)
        .field("LoadingGameNameText", &CrossPromotion::LoadingGameNameText)
        .field("LoadingAccountText", &CrossPromotion::LoadingAccountText)
        .field("LoadingButton", &CrossPromotion::LoadingButton)
        .field("_updatesChecked", &CrossPromotion::_updatesChecked)
        .field("isCrossPromotionEnabled", &CrossPromotion::isCrossPromotionEnabled)
        .field("isVideoAvailable", &CrossPromotion::isVideoAvailable)
        .field("isPromoAvailable", &CrossPromotion::isPromoAvailable)
        .field("isIconAvailable", &CrossPromotion::isIconAvailable)
        .field("instance", &CrossPromotion::instance)
        .property("Version", &CrossPromotion::currentVersion)
        .property("AppsCount", &CrossPromotion::currentAppsCount)
        .method("ShowLoadingCrossPromotion", &CrossPromotion::ShowLoadingCrossPromotion)
        .method("ShowFullScreenCrossPromotion", &CrossPromotion::ShowFullScreenCrossPromotion)
        .method("CheckDataStatus", &CrossPromotion::CheckDataStatus)
        .method("UpdateHomeScreen", &CrossPromotion::UpdateHomeScreen)
        .routine("DownloadJsonDescriptor", &CrossPromotion::DownloadJsonDescriptor)
        .routine("DownloadVideos", &CrossPromotion::DownloadVideos)
        .routine("DownloadImages", &CrossPromotion::DownloadImages);
}

// An instance that is already set stays; this component takes the place only when there is none.
void CrossPromotion::awake() {
    if (!instance) instance = this;
}

// The order matters: the listeners go on the players first, then the account row sets
// configFileUrl, and LoadJsonFile() comes last because it reads that address.
void CrossPromotion::start() {
    // Every player loops once it has been prepared: play when ready, and at the end prepare again.
    for (const rt::Ref<rt::VideoPlayer>* player :
         {&HomeVideoPlayer, &LoadingVideoPlayer, &FullscreenVideoPlayer}) {
        rt::VideoPlayer* p = player->get();
        // A player the scene leaves unassigned is skipped.
        if (!p) continue;
        // The methods below only set a source and call Prepare(); playing starts from this
        // listener once the player is ready.
        p->prepareCompleted.push_back([](rt::VideoPlayer& v) { v.Play(); });
        p->loopPointReached.push_back([](rt::VideoPlayer& v) {
            v.Stop();
            v.Prepare();
        });
    }
    // A number outside the table leaves the address, name and page as they were. If they are
    // empty, LoadJsonFile() turns the promotion off for want of an address, and the account is not
    // shown for want of a name or page. The range is tested before the cast, so a negative number
    // never becomes a huge index.
    if (SelectGameStore >= 0 && SelectGameStore < kPromoAccountCount) {
        const PromoAccount& row = kPromoAccounts[static_cast<size_t>(SelectGameStore)];
        configFileUrl = std::string(row.descriptorUrl);
        AccountName = std::string(row.displayName);
        PlayAccountUrl = std::string(row.developerPageUrl);
    }
    LoadJsonFile();
}

void CrossPromotion::LoadJsonFile() {
    // Without an address not even a cached list is read.
    if (configFileUrl.empty()) {
        if (HomeCrossPromotionObject) HomeCrossPromotionObject->setActive(false);
        isCrossPromotionEnabled = false;
        log().error("No or invalid cross promotion link, disabling cross promotions.");
        return;
    }
    rt::DataFiles& files = world().files();
    // With no folder there is nowhere to keep the list or its media, so _currentDesc stays empty
    // and chooseGame() finds no game.
    if (!files.available()) {
        log().warning(std::string(kPrefix) + "this run has no data folder; only the account is promoted");
        return;
    }
    if (CrossPromoUtils::ConfigFileExists(files)) {
        std::string error;
        // The size limit is the one the download uses, so a descriptor accepted from the web can
        // also be read back from the cache.
        std::optional<std::string> text =
            files.read(CrossPromoUtils::MORE_APPS_FILENAME, settings.maxDescriptorBytes, error);
        if (text)
            _currentDesc =
                parseResponse(*text, "the cached descriptor " + CrossPromoUtils::GetSettingsFilePath(files));
        else
            log().error(std::string(kPrefix) + "cannot read the cached descriptor: " + error);
        // Once the list cannot be read, nothing tells which games the files belong to. Left in
        // place, they would be taken for the next list's, because a first load fetches only the
        // files that do not exist yet.
        if (!_currentDesc) dropCachedMedia();
    }
    // A cache that no longer reads counts as none: offline, nothing is fetched.
    if (_currentDesc) {
        // A readable cache does not spare the download, since only the downloaded version shows
        // whether the list is out of date. If the request fails, the cached list stays in use.
        startRoutine(&CrossPromotion::DownloadJsonDescriptor);
    } else if (world().device().online()) {
        startRoutine(&CrossPromotion::DownloadJsonDescriptor);
        _updatesChecked = true;
    }
}

CrossPromotion::AppItem CrossPromotion::parseItem(const nlohmann::json& node) const {
    // The two texts on screen are cut to what a label can hold.
    const size_t most = settings.maxTextCharacters;
    // The values fill AppItem by position, so their order has to follow the order of its members;
    // two texts swapped here would still compile.
    return {promo::shortText(promo::readText(node, "AppTitle"), most),
            promo::readText(node, "VideoURL"),
            promo::readText(node, "IconURL"),
            promo::readText(node, "LoadingImageURL"),
            promo::readText(node, "Id"),
            promo::shortText(promo::readText(node, "AccountName"), most)};
}

// Gives an empty result when the text cannot be used, and both callers test for that:
// LoadJsonFile() then drops the cached media, while DownloadData() leaves list and cache as they
// are. The source only describes where the text came from.
std::optional<CrossPromotion::CrossPromoDescriptor> CrossPromotion::parseResponse(std::string_view json,
                                                                                  std::string_view source) {
    return promo::readDescriptorReporting<CrossPromoDescriptor>(
        json, [this](const nlohmann::json& app) { return parseItem(app); }, settings.maxGames, log(), kPrefix,
        source);
}

// Goes by the start of the file name, because the number of games is unknown without a list.
// rfind() from position 0 matches at the start alone: a name beginning "CPIcon_" goes, one
// beginning "old_CPIcon_" stays. The descriptor's own file has none of the prefixes and stays too.
void CrossPromotion::dropCachedMedia() {
    rt::DataFiles& files = world().files();
    for (const std::string& name : files.list())
        for (std::string_view prefix : CrossPromoUtils::kMediaPrefixes)
            if (name.rfind(prefix, 0) == 0) files.remove(name);
}

// The address that relative media addresses are resolved against. Once a downloaded list has been
// parsed, it is the address that list finally came from, which after a redirect differs from
// configFileUrl; until then it is the mapped configFileUrl.
std::string CrossPromotion::descriptorBase() const {
    return descriptorAddress_.empty() ? world().web().mappedAddress(configFileUrl) : descriptorAddress_;
}

rt::Routine CrossPromotion::DownloadJsonDescriptor() {
    if (configFileUrl.empty()) co_return;
    rt::WebRequestOptions options;
    options.maxBytes = settings.maxDescriptorBytes;
    options.deadlineSeconds = settings.descriptorDeadlineSeconds;
    rt::WebRequestHandle r = co_await world().web().get(configFileUrl, options);
    // A failed request changes nothing: the list in memory and the cached files stay as they were.
    if (!r->error().empty()) {
        log().error("SelfCrossPromo - DownloadJsonDescriptor: WWW error: " + r->error());
        co_return;
    }
    log().info(std::string(kPrefix) + "Descriptor downloaded" + world().files().folder());
    DownloadData(r->body(), r->finalUrl());
}

// There are three cases. A download no newer than the list in hand is put aside and only missing
// media are fetched: with version 4 in hand, another 4 changes nothing. A newer one, such as 5,
// replaces the list and all its media. With no list in hand, the download becomes the first one,
// whatever its version.
void CrossPromotion::DownloadData(const std::string& json, const std::string& address) {
    std::optional<CrossPromoDescriptor> desc =
        parseResponse(json, "the downloaded descriptor " + (address.empty() ? configFileUrl : address));
    if (!desc) {
        log().error(std::string(kPrefix) + "Error parsing downloaded descriptor file");
        return;
    }
    rt::DataFiles& files = world().files();
    // Returns whether the descriptor was written; on false the callers stop before they touch
    // _currentDesc.
    auto cache = [&] {
        std::string error;
        if (files.write(CrossPromoUtils::MORE_APPS_FILENAME, json, error)) return true;
        log().error(std::string(kPrefix) + "cannot cache the descriptor: " + error);
        return false;
    };
    // Set before the routines start, because fetchFile() resolves against it through
    // descriptorBase(). It is kept even if the version is not new, since missing media are still
    // fetched then.
    if (!address.empty()) descriptorAddress_ = address;
    if (_currentDesc && desc->Version <= _currentDesc->Version) {
        // With false, files already in the cache are kept and only missing ones are fetched. The
        // two calls after the routines show what is on disk now, without waiting for the downloads
        // to end.
        startRoutine(&CrossPromotion::DownloadVideos, false);
        startRoutine(&CrossPromotion::DownloadImages, false);
        CheckDataStatus();
        UpdateHomeScreen();
        log().info(std::string(kPrefix) + "Downloaded version is not new.");
    } else if (_currentDesc) {
        // Every file of the old list goes before the new list is written, so no later start can take
        // an old game's media for a new game's.
        for (int i = 0; i < _currentDesc->AppsCount; ++i)
            for (const std::string& name :
                 {CrossPromoUtils::VideoFileName(i), CrossPromoUtils::ImageFileName(i, ImageType::Icon),
                  CrossPromoUtils::ImageFileName(i, ImageType::Promo)})
                if (files.exists(name)) files.remove(name);
        // The list in memory changes only after the one on disk has been written. In the other
        // order, a failed write would leave new media beside an old list, and the next start would
        // pair them wrongly.
        if (!cache()) return;
        _currentDesc = std::move(desc);
        // Forced, so that an old file that could not be removed is still fetched anew rather than
        // taken for the new game's.
        startRoutine(&CrossPromotion::DownloadVideos, true);
        startRoutine(&CrossPromotion::DownloadImages, true);
    } else {
        log().info(std::string(kPrefix) + "First time file load");
        if (!cache()) return;
        _currentDesc = std::move(desc);
        startRoutine(&CrossPromotion::DownloadVideos, false);
        startRoutine(&CrossPromotion::DownloadImages, false);
        CheckDataStatus();
        UpdateHomeScreen();
    }
}

// Yields the error that fetchMedia() reports; the callers count it as a failure only if it holds a
// text that is not empty. The texts are taken by value so that the coroutine owns them while it is
// suspended.
rt::Routine CrossPromotion::fetchFile(std::string address, std::string fileName, bool video) {
    // An empty address stays empty. Resolved as a relative one, it would by the usual rules give
    // the descriptor's own address, and the descriptor would be fetched as media.
    std::string url = address.empty() ? address : rt::resolveAddress(descriptorBase(), address);
    std::any error = co_await promo::fetchMedia(
        world(), url, fileName, video ? promo::MediaKind::Video : promo::MediaKind::Picture, settings,
        video ? settings.videoDeadlineSeconds : settings.pictureDeadlineSeconds);
    co_yield error;
}

// Needs a loaded list and an index inside it; DownloadVideos() sees to both. Yields true or false
// for the caller to read, and sets isVideoAvailable to match.
rt::Routine CrossPromotion::DownloadVideo(int index) {
    // A copy, because the coroutine is suspended during the download and a reference would dangle
    // if _currentDesc were replaced meanwhile.
    const AppItem item = _currentDesc->Items[static_cast<size_t>(index)];
    std::any error = co_await fetchFile(item.VideoURL, CrossPromoUtils::VideoFileName(index), true);
    // The pointer form of any_cast gives null instead of throwing when no string is held, so an
    // empty value and an empty text both pass as success.
    if (const auto* text = std::any_cast<std::string>(&error); text && !text->empty()) {
        log().error("SelfCrossPromo - DownloadVideo: WWW error: " + *text);
        isVideoAvailable = false;
        co_yield false;
        co_return;
    }
    isVideoAvailable = true;
    co_yield true;
}

// Follows the same course as DownloadVideo(), with the loading picture and isPromoAvailable.
rt::Routine CrossPromotion::DownloadPromos(int index) {
    const AppItem item = _currentDesc->Items[static_cast<size_t>(index)];
    std::any error = co_await fetchFile(item.LoadingImageURL,
                                        CrossPromoUtils::ImageFileName(index, ImageType::Promo), false);
    if (const auto* text = std::any_cast<std::string>(&error); text && !text->empty()) {
        log().error("SelfCrossPromo - DownloadPromos: WWW error: " + *text);
        isPromoAvailable = false;
        co_yield false;
        co_return;
    }
    isPromoAvailable = true;
    co_yield true;
}

// Unlike the two routines above, it does not clear its flag on failure; DownloadImages() does that
// when the result is not true.
rt::Routine CrossPromotion::DownloadIcons(int index) {
    const AppItem item = _currentDesc->Items[static_cast<size_t>(index)];
    std::any error =
        co_await fetchFile(item.IconURL, CrossPromoUtils::ImageFileName(index, ImageType::Icon), false);
    if (const auto* text = std::any_cast<std::string>(&error); text && !text->empty()) {
        log().error("SelfCrossPromo - DownloadIcons: WWW error: " + *text);
        co_yield false;
        co_return;
    }
    isIconAvailable = true;
    co_yield true;
    // Reached only when the routine is resumed after its yield. The flag is already set by then,
    // so the home spot can take the new icon.
    UpdateHomeScreen();
}

// Goes through the games one at a time, each download ending before the next begins. One that
// fails is logged and the loop goes on.
rt::Routine CrossPromotion::DownloadVideos(bool isForceReplace) {
    if (!_currentDesc) {
        log().error(std::string(kPrefix) + "desciptor is NULL");
        co_return;
    }
    rt::DataFiles& files = world().files();
    for (int i = 0; i < _currentDesc->AppsCount; ++i) {
        const AppItem item = _currentDesc->Items[static_cast<size_t>(i)];
        if (item.VideoURL == kNone) {
            isVideoAvailable = false;
        } else if (isForceReplace || !files.exists(CrossPromoUtils::VideoFileName(i))) {
            // The wrapper holds the value that DownloadVideo() yields, so it has to live until the
            // result is read after the await.
            RoutineWithData fetch(*this, DownloadVideo(i));
            co_await fetch.routine();
            if (!fetch.resultIs(true)) {
                log().error(std::string(kPrefix) + "Failded to load videos");
                isVideoAvailable = false;
            }
        } else {
            isVideoAvailable = true;
            // A video already in the cache can be shown at once, while later games are still being
            // fetched.
            UpdateHomeScreen();
        }
    }
}

// Handles each game's loading picture before its icon. When the picture is skipped or already
// cached, the icon is still looked at; when its download fails, it is not.
rt::Routine CrossPromotion::DownloadImages(bool isForceReplace) {
    if (!_currentDesc) {
        log().error(std::string(kPrefix) + "desciptor is NULL");
        co_return;
    }
    rt::DataFiles& files = world().files();
    for (int i = 0; i < _currentDesc->AppsCount; ++i) {
        const AppItem item = _currentDesc->Items[static_cast<size_t>(i)];
        // A game listed without a loading picture leaves isPromoAvailable as it is.
        if (item.LoadingImageURL != kNone) {
            if (isForceReplace || !files.exists(CrossPromoUtils::ImageFileName(i, ImageType::Promo))) {
                RoutineWithData fetch(*this, DownloadPromos(i));
                co_await fetch.routine();
                if (!fetch.resultIs(true)) {
                    log().error(std::string(kPrefix) + "Failded to load image");
                    continue;  // this game's icon waits for the next pass
                }
            } else {
                isPromoAvailable = true;
            }
        }
        if (item.IconURL != kNone) {
            if (isForceReplace || !files.exists(CrossPromoUtils::ImageFileName(i, ImageType::Icon))) {
                RoutineWithData fetch(*this, DownloadIcons(i));
                co_await fetch.routine();
                if (!fetch.resultIs(true)) {
                    log().error(std::string(kPrefix) + "Failded to load image");
                    isIconAvailable = false;
                }
            } else {
                isIconAvailable = true;
            }
        }
    }
}

// Sets the flags from the files on disk, without any request. With no list they keep their values.
void CrossPromotion::CheckDataStatus() {
    if (!_currentDesc) return;
    rt::DataFiles& files = world().files();
    for (int i = 0; i < _currentDesc->AppsCount; ++i) {
        isVideoAvailable = files.exists(CrossPromoUtils::VideoFileName(i));
        isPromoAvailable = files.exists(CrossPromoUtils::ImageFileName(i, ImageType::Promo));
        isIconAvailable = files.exists(CrossPromoUtils::ImageFileName(i, ImageType::Icon));
    }
}

// Returns a position in the list, or nothing if there is no list or no other game; callers then
// show the account.
std::optional<int> CrossPromotion::chooseGame() {
    if (!_currentDesc) return std::nullopt;
    // Uniform over the games that are not this app: what drawing again until one is not gives.
    std::vector<int> others;
    // Positions are collected rather than items, because the media files are named by them. If
    // this app is at position 1 of three, others holds 0 and 2.
    for (size_t i = 0; i < _currentDesc->Items.size(); ++i)
        if (_currentDesc->Items[i].Id != world().device().appIdentifier())
            others.push_back(static_cast<int>(i));
    if (others.empty()) {
        log().warning(std::string(kPrefix) +
                      "the list has no game other than this app; the account is shown");
        return std::nullopt;
    }
    // The upper bound has to be exclusive: with two candidates, range(0, 2) picks 0 or 1 as the
    // index into others.
    return others[static_cast<size_t>(world().random().range(0, static_cast<int>(others.size())))];
}

// The spots are filled again and again on the same buttons. Without the removal, one press would
// open the page of each game shown so far.
void CrossPromotion::bind(rt::Button& button, std::function<void()> action) {
    // One binding at a time: the button opens what it shows.
    button.removeListeners(*this);
    button.addListener(*this, std::move(action));
}

void CrossPromotion::playFile(rt::VideoPlayer& player, const std::string& path) {
    player.Stop();
    // Set each time because showAccountOnLoading() switches the loading player to a clip.
    player.source = rt::VideoSource::Url;
    player.url = path;
    player.Prepare();
}

// A video is preferred to an icon, and the account is shown when neither flag is set.
void CrossPromotion::UpdateHomeScreen() {
    if (!HomeCrossPromotionObject) return;  // a scene with the loading spot only
    if (isVideoAvailable) {
        LoadHomeCP(true);
    } else if (isIconAvailable) {
        LoadHomeCP(false);
    } else {
        showAccountOnHome();
    }
}

// Needs the account's icon, name and page. If one is missing, the whole home spot is hidden, and
// nothing below turns it on again.
void CrossPromotion::showAccountOnHome() {
    if (!AccountIcon) {
        log().error(
            "Null Reference: Account icon is not assigned, assign a account icon in CrossPromotion "
            "component. "
            "Home cross Promotion will not load now.");
        HomeCrossPromotionObject->setActive(false);
    } else if (AccountName.empty()) {
        log().error(
            "Account name is not provided, provide a account name in CrossPromotion component. Home cross "
            "Promotion will not load now.");
        HomeCrossPromotionObject->setActive(false);
    } else if (PlayAccountUrl.empty()) {
        log().error(
            "Play account URL is not provided, provide a play account URL in CrossPromotion component. Home "
            "cross Promotion will not load now.");
        HomeCrossPromotionObject->setActive(false);
    } else {
        // Otherwise a game's video shown earlier would play on behind the account's icon. The
        // player may be unassigned, but the image, text and button are used unchecked and have to
        // be there.
        if (HomeVideoPlayer) HomeVideoPlayer->Stop();
        HomeImage->sprite = rt::Sprite{"", AccountIcon};
        HomeImage->setEnabled(true);
        HomeGameNameText->text = AccountName;
        bind(*HomeButton, AccountLink());
    }
}

// Draws a new game on each call, so a refresh can change the game on show. A video needs
// HomeVideoPlayer; an icon does without it.
void CrossPromotion::LoadHomeCP(bool loadVideo) {
    std::optional<int> chosen = chooseGame();
    if (!chosen) return showAccountOnHome();
    int r = *chosen;
    // A reference is enough here, as nothing suspends or replaces the list before the method ends.
    const AppItem& item = _currentDesc->Items[static_cast<size_t>(r)];
    rt::DataFiles& files = world().files();
    if (loadVideo) {
        // The flag is not kept per game, so the drawn game's own file may be missing. The spot
        // then keeps what it showed.
        if (!files.exists(CrossPromoUtils::VideoFileName(r))) return;
        playFile(*HomeVideoPlayer, CrossPromoUtils::GetVideoPath(files, r));
        // The image shows the texture the player draws into, so it follows the video without
        // further updates.
        HomeImage->sprite = rt::Sprite{"", HomeVideoPlayer->targetTexture};
    } else {
        std::shared_ptr<rt::Texture> icon = CrossPromoUtils::GetTexture(files, r, ImageType::Icon, log());
        // Tested before the player is stopped, so an icon that cannot be loaded leaves the earlier
        // picture or video untouched.
        if (!icon) return;
        if (HomeVideoPlayer) HomeVideoPlayer->Stop();
        HomeImage->sprite = rt::Sprite{"", icon};
    }
    HomeImage->setEnabled(true);
    HomeGameNameText->text = item.AppTitle;
    bind(*HomeButton, getBtnAction(item.Id));
}

// A game needs its icon and either a video or a loading picture; with both, the video is used. An
// icon alone, or media without an icon, leaves the spot unchanged. With none of the three, or with
// no other game in the list, the account is shown.
void CrossPromotion::ShowLoadingCrossPromotion() {
    if (!LoadingCrossPromotionObject) return;
    if (isIconAvailable && (isVideoAvailable || isPromoAvailable)) {
        std::optional<int> chosen = chooseGame();
        if (chosen) return showGameOnLoading(*chosen, isVideoAvailable);
    } else if (isVideoAvailable || isIconAvailable || isPromoAvailable) {
        return;  // what the spot showed stays
    }
    showAccountOnLoading();
}

// Expects a position from chooseGame(), which also means that a list is loaded.
void CrossPromotion::showGameOnLoading(int r, bool withVideo) {
    const AppItem& item = _currentDesc->Items[static_cast<size_t>(r)];
    rt::DataFiles& files = world().files();
    auto show = [](rt::Image& image, std::shared_ptr<const rt::Texture> texture) {
        image.setEnabled(texture != nullptr);  // a missing file shows as no picture
        // The texture is moved only after the null test above, because a moved-from shared pointer
        // is empty.
        image.sprite = rt::Sprite{"", std::move(texture)};
    };
    show(*LoadingScreenIcon, CrossPromoUtils::GetTexture(files, r, ImageType::Icon, log()));
    if (withVideo) {
        playFile(*LoadingVideoPlayer, CrossPromoUtils::GetVideoPath(files, r));
        show(*LoadingImage, LoadingVideoPlayer->targetTexture);
    } else {
        // Stops a video from an earlier showing, which the still picture now replaces.
        if (LoadingVideoPlayer) LoadingVideoPlayer->Stop();
        show(*LoadingImage, CrossPromoUtils::GetTexture(files, r, ImageType::Promo, log()));
    }
    LoadingGameNameText->text = item.AppTitle;
    LoadingAccountText->text = item.AccountName;
    bind(*LoadingButton, getBtnAction(item.Id));
}

// Every refusal comes before the spot's contents are changed: it logs the reason and hides the
// spot. An account video is preferred, and the promo image is required only when there is none.
void CrossPromotion::showAccountOnLoading() {
    auto refuse = [&](const char* line) {
        log().error(line);
        LoadingCrossPromotionObject->setActive(false);
    };
    if (!AccountIcon)
        return refuse(
            "Null Reference: Account icon is not assigned, assign a account icon in CrossPromotion "
            "component. "
            "loading cross Promotion will not load now.");
    if (AccountName.empty())
        return refuse(
            "Account name is not provided, provide a account name in CrossPromotion component. Loading cross "
            "Promotion will not load now.");
    if (PlayAccountUrl.empty())
        return refuse(
            "Play account URL is not provided, provide a play account URL in CrossPromotion component. "
            "Loading "
            "cross Promotion will not load now.");
    if (!AccountVideo.empty()) {
        LoadingVideoPlayer->Stop();
        // Undoes the Url source that playFile() may have left on this player.
        LoadingVideoPlayer->source = rt::VideoSource::Clip;
        LoadingVideoPlayer->clip = AccountVideo;
        LoadingVideoPlayer->Prepare();
        LoadingImage->sprite = rt::Sprite{"", LoadingVideoPlayer->targetTexture};
    } else if (!AccountPromoImage) {
        return refuse(
            "Null Reference: Account promo image is not assigned, assign a account promo image in "
            "CrossPromotion "
            "component. Loading cross Promotion will not load now.");
    } else {
        LoadingImage->sprite = rt::Sprite{"", AccountPromoImage};
    }
    LoadingImage->setEnabled(true);
    LoadingScreenIcon->sprite = rt::Sprite{"", AccountIcon};
    LoadingScreenIcon->setEnabled(true);
    LoadingGameNameText->text = AccountName;
    LoadingAccountText->object().setActive(false);
    bind(*LoadingButton, AccountLink());
}

void CrossPromotion::ShowFullScreenCrossPromotion() {}

// Builds the address when the button is bound, so a press opens the game on show even if the list
// has been replaced since. Encoding keeps special characters in the id from altering the rest of
// the address.
std::function<void()> CrossPromotion::getBtnAction(const std::string& storeId) {
    std::string url = std::string(kStoreDetailsPage) + rt::percentEncode(storeId);
    // The button may outlive this component, so the action holds a reference that is checked at
    // the press and does nothing once the component is gone.
    return [self = rt::Ref<CrossPromotion>(this), url] {
        if (CrossPromotion* c = self.get()) c->world().device().openUrl(url);
    };
}

// Reads PlayAccountUrl at the press, so a later change of the page takes effect without binding
// again, unlike the fixed address in getBtnAction().
std::function<void()> CrossPromotion::AccountLink() {
    return [self = rt::Ref<CrossPromotion>(this)] {
        if (CrossPromotion* c = self.get()) c->world().device().openUrl(c->PlayAccountUrl);
    };
}

}  // namespace game
