/*
 * Takes the popup from a cached or downloaded descriptor to one game on show. start() reads the
 * cache and runs updateUI on it; without a usable cache it downloads first, and updateMoreAppsPage
 * stores the answer before it awaits updateUI. updateUI fetches icons one after another through
 * downloadImage, then hands the indices that have a file to showGame. These routines share
 * _currentDesc, which has to be set before a pass starts and can be replaced while one is
 * suspended, and passEndsAt_, which limits each fetch.
 */
#include "crosspromo/self_cross_promotion_handler.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <sstream>

#include "crosspromo/descriptor_json.h"
#include "crosspromo/media_fetch.h"
#include "crosspromo/promo_accounts.h"
#include "crosspromo/self_cross_promo_utils.h"
#include "platform/image_decoder.h"
#include "platform/scene_object.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace game {

namespace {
constexpr const char* kPrefix = "SelfCrossPromo: ";

// Stream formatting drops trailing zeros: 2.5 reads "2.5", where std::to_string would give
// "2.500000".
std::string seconds(double s) {
    std::ostringstream out;
    out << s;
    return out.str();
}
}  // namespace

SelfCrossPromotionHandler::RoutineWithData::RoutineWithData(rt::Component& owner, rt::Routine target)
    : state_(std::make_shared<State>()) {
    // The running routine gets its own share of the state, so it can still store its result after
    // this object is gone.
    owner.startRoutine("Run", Run(state_, std::move(target)));
}

rt::Routine SelfCrossPromotionHandler::RoutineWithData::Run(std::shared_ptr<State> state,
                                                            rt::Routine target) {
    // The target's values arrive as it yields them; the last one is what a caller finds afterwards.
    std::any last = co_await std::move(target);
    // The result is stored before done is set, so whoever done releases finds the value in place.
    state->result = std::move(last);
    state->done = true;
}

rt::WaitAwaiter SelfCrossPromotionHandler::RoutineWithData::routine() const {
    return rt::until([state = state_] { return state->done; });
}

// False for both values when nothing was yielded or the last value is no bool: the pointer form of
// any_cast gives null then instead of throwing.
bool SelfCrossPromotionHandler::RoutineWithData::resultIs(bool value) const {
    const bool* b = std::any_cast<bool>(&state_->result);
    return b && *b == value;
}

void SelfCrossPromotionHandler::describe(rt::Describer<SelfCrossPromotionHandler>& d) {
    d.base<rt::Component>()
        .field("logOn", &SelfCrossPromotionHandler::logOn)
        .field("configFileUrl", &SelfCrossPromotionHandler::configFileUrl)
        .field("PromoImage", &SelfCrossPromotionHandler::PromoImage)
        .field("PlayBtn", &SelfCrossPromotionHandler::PlayBtn)
        .field("OkBtn", &SelfCrossPromotionHandler::OkBtn)
        .field("PromoWindow", &SelfCrossPromotionHandler::PromoWindow)
        .field("randomNumberofApps", &SelfCrossPromotionHandler::randomNumberofApps)
        .field("id", &SelfCrossPromotionHandler::id)
        .field("_updatesChecked", &SelfCrossPromotionHandler::_updatesChecked)
        .property("Version", &SelfCrossPromotionHandler::currentVersion)
        .property("AppsCount", &SelfCrossPromotionHandler::currentAppsCount)
        .method("loadConfig", &SelfCrossPromotionHandler::loadConfig)
        .method("checkForUpdates", &SelfCrossPromotionHandler::checkForUpdates)
        .routine("DownloadJsonDescriptor", &SelfCrossPromotionHandler::DownloadJsonDescriptor)
        .routine("updateUI", &SelfCrossPromotionHandler::updateUI);
}

void SelfCrossPromotionHandler::logInfo(const std::string& text) const {
    if (logOn) log().info(kPrefix + text);
}

void SelfCrossPromotionHandler::start() {
    rt::DataFiles& files = world().files();
    if (!files.available()) {
        log().warning(std::string(kPrefix) + "this run has no data folder; the popup stays closed");
        return;
    }
    if (SelfCrossPromoUtils::ConfigFileExists(files)) {
        loadConfig();
        // loadConfig leaves no descriptor when the file cannot be read or is refused. The icons go
        // by index alone, so under a later list they could pass for another game's.
        if (!_currentDesc) dropCachedIcons();
    }
    // A cache that no longer reads counts as none: a fresh descriptor is fetched instead.
    if (_currentDesc)
        startRoutine(&SelfCrossPromotionHandler::updateUI, false);
    else if (!_updatesChecked)
        checkForUpdates();
    logInfo("data path: " + SelfCrossPromoUtils::GetSettingsFilePath(files));
}

// Only the title is shortened; a cut address or Id would name something else.
SelfCrossPromotionHandler::AppItem SelfCrossPromotionHandler::parseItem(const nlohmann::json& node) const {
    return {promo::shortText(promo::readText(node, "AppTitle"), settings.maxTextCharacters),
            promo::readText(node, "IconUrl"), promo::readText(node, "Id")};
}

std::optional<SelfCrossPromotionHandler::CrossPromoDescriptor> SelfCrossPromotionHandler::parseResponse(
    std::string_view json, std::string_view source) {
    return promo::readDescriptorReporting<CrossPromoDescriptor>(
        json, [this](const nlohmann::json& app) { return parseItem(app); }, settings.maxGames, log(), kPrefix,
        source);
}

void SelfCrossPromotionHandler::dropCachedIcons() {
    rt::DataFiles& files = world().files();
    // Position 0 demands a match at the start of the name. The version note carries the prefix and
    // goes too; the descriptor file does not and stays until a download overwrites it.
    for (const std::string& name : files.list())
        if (name.rfind(SelfCrossPromoUtils::kFilePrefix, 0) == 0) files.remove(name);
}

void SelfCrossPromotionHandler::loadConfig() {
    std::string error;
    std::optional<std::string> text =
        world().files().read(SelfCrossPromoUtils::MORE_APPS_FILENAME, settings.maxDescriptorBytes, error);
    if (!text) {
        log().error(std::string(kPrefix) + "cannot read the cached descriptor: " + error);
        _currentDesc.reset();
        return;
    }
    _currentDesc = parseResponse(
        *text, "the cached descriptor " + SelfCrossPromoUtils::GetSettingsFilePath(world().files()));
}

void SelfCrossPromotionHandler::checkForUpdates() {
    // Set before the download starts and static, so a failed attempt counts as well, for every
    // handler of the process. It also keeps the updateUI that follows a first download from asking
    // for another.
    _updatesChecked = true;
    startRoutine(&SelfCrossPromotionHandler::DownloadJsonDescriptor);
}

// After a download this is the address that finally answered; on a start from the cache none is
// known yet and the configured one serves.
std::string SelfCrossPromotionHandler::descriptorBase() const {
    return descriptorAddress_.empty() ? world().web().mappedAddress(configFileUrl) : descriptorAddress_;
}

rt::Routine SelfCrossPromotionHandler::DownloadJsonDescriptor() {
    rt::WebRequestOptions options;
    options.maxBytes = settings.maxDescriptorBytes;
    options.deadlineSeconds = settings.descriptorDeadlineSeconds;
    rt::WebRequestHandle r = co_await world().web().get(configFileUrl, options);
    if (!r->error().empty()) {
        log().error(std::string(kPrefix) + "WWW error: " + r->error());
        co_return;
    }
    logInfo("Descriptor downloaded");
    co_await updateMoreAppsPage(r->body(), r->finalUrl());
}

// Both strings are taken by value: a coroutine keeps its own copies across suspension, where
// references could dangle.
rt::Routine SelfCrossPromotionHandler::updateMoreAppsPage(std::string responseJson, std::string address) {
    std::optional<CrossPromoDescriptor> desc = parseResponse(
        responseJson, "the downloaded descriptor " + (address.empty() ? configFileUrl : address));
    if (!desc) {
        log().error(std::string(kPrefix) + "Error parsing downloaded descriptor file");
        co_return;
    }
    rt::DataFiles& files = world().files();
    bool forceReplace = false;
    // The version held in memory is the cache's, read at start; an unreadable cache counts as none.
    if (_currentDesc) {
        // An equal version is not new either: with 5 cached, a downloaded 4 or 5 changes nothing
        // and 6 replaces it.
        if (_currentDesc->Version >= desc->Version) {
            logInfo("Downloaded version is not new.");
            co_return;
        }
        // Icons past the end of a shorter list: going from 8 games to 5 removes 5, 6 and 7, while
        // the forced pass fetches 0 to 4 again.
        for (int i = desc->AppsCount; i < _currentDesc->AppsCount; ++i)
            if (files.exists(SelfCrossPromoUtils::ImageFileName(i)))
                files.remove(SelfCrossPromoUtils::ImageFileName(i));
        forceReplace = true;
    } else {
        logInfo("First time file load");
    }
    std::string error;
    // The file comes before the members, so a failed write leaves the descriptor in memory as it
    // was and starts no pass.
    if (!files.write(SelfCrossPromoUtils::MORE_APPS_FILENAME, responseJson, error)) {
        log().error(std::string(kPrefix) + "cannot cache the descriptor: " + error);
        co_return;
    }
    _currentDesc = std::move(desc);
    descriptorAddress_ = std::move(address);
    co_await updateUI(forceReplace);
}

int SelfCrossPromotionHandler::iconsVersion() const {
    std::string error;
    std::optional<std::string> text =
        world().files().read(SelfCrossPromoUtils::ICONS_VERSION_FILENAME, 32, error);
    // Stays -1 when the note is missing or does not start with a number, since from_chars leaves
    // its target alone on failure.
    int version = -1;
    if (text) std::from_chars(text->data(), text->data() + text->size(), version);
    return version;
}

// A failed write costs only time: the old note stays, and the next start fetches the icons again.
void SelfCrossPromotionHandler::recordIconsVersion(int version) {
    std::string error;
    if (!world().files().write(SelfCrossPromoUtils::ICONS_VERSION_FILENAME, std::to_string(version), error))
        log().error(std::string(kPrefix) + "cannot note the icons' version: " + error);
}

rt::Routine SelfCrossPromotionHandler::updateUI(bool forceReplace) {
    if (!_currentDesc) {
        log().error(std::string(kPrefix) + "desciptor is NULL");
        co_return;
    }
    rt::DataFiles& files = world().files();
    // Icons fetched for another version of the list (a start killed between the two) are fetched again.
    const int version = _currentDesc->Version;
    // With 3 in the note and 4 in the descriptor, even icons already on disk are fetched again.
    bool stale = iconsVersion() != version;
    bool outOfTime = false;
    // A server that trickles holds no pass for long: past its time the pass shows what it has.
    passEndsAt_ = world().clock().realTime() + settings.iconPassSeconds;
    std::vector<int> withIcon;
    for (int i = 0; i < _currentDesc->AppsCount; ++i) {
        if (!forceReplace && !stale && files.exists(SelfCrossPromoUtils::ImageFileName(i))) {
            withIcon.push_back(i);
            continue;
        }
        if (outOfTime || world().clock().realTime() >= passEndsAt_) {
            if (!outOfTime)
                log().warning(std::string(kPrefix) + "the icons took longer than " +
                              seconds(settings.iconPassSeconds) + " s; the popup goes on with those it has");
            outOfTime = true;
            // Goes on instead of breaking off, so that icons already on disk further down the list
            // still count.
            continue;
        }
        RoutineWithData fetch(*this, downloadImage(i));
        co_await fetch.routine();
        if (fetch.resultIs(true)) {
            withIcon.push_back(i);
        } else {
            log().error(std::string(kPrefix) + "Failded to load image");
        }
    }
    const bool allFetched = withIcon.size() == static_cast<size_t>(_currentDesc->AppsCount);
    // One failed icon leaves the note as it was, so the next start fetches the whole list again.
    // The version is compared once more because a download may have replaced the descriptor during
    // the awaits above.
    if (allFetched && stale && _currentDesc && _currentDesc->Version == version) recordIconsVersion(version);

    if (_currentDesc->Items.empty()) {
        logInfo("the list has no game; the popup has nothing to show");
    } else if (!showGame(std::move(withIcon))) {
        // The icon, the game and the play button stay as the last pass left them, all of one game.
        log().warning(std::string(kPrefix) + "no game of the list has its icon; the popup shows nothing new");
    }
    // A pass over the cache shows its game first and looks for a newer list afterwards.
    if (!forceReplace && !_updatesChecked) checkForUpdates();
}

// Each undecodable icon takes its index out of the local list, so three candidates mean at most
// three tries. The members and the popup change only once a game is settled, which keeps icon, id
// and button together.
bool SelfCrossPromotionHandler::showGame(std::vector<int> withIcon) {
    rt::DataFiles& files = world().files();
    while (!withIcon.empty()) {
        const size_t k = static_cast<size_t>(world().random().range(0, static_cast<int>(withIcon.size())));
        const int r = withIcon[k];
        const std::string& gameId = _currentDesc->Items[static_cast<size_t>(r)].Id;
        // When the draw falls on the running app itself, no icon is loaded, the image is hidden
        // and gameShown is not told, yet the result is true.
        const bool itself = world().device().appIdentifier() == gameId;
        rt::Sprite sprite;
        if (!itself) {
            sprite = SelfCrossPromoUtils::GetSprite(files, r, log());
            if (!sprite.texture) {  // a file that no longer decodes: another game
                withIcon.erase(withIcon.begin() + static_cast<std::ptrdiff_t>(k));
                continue;
            }
        }
        randomNumberofApps = r;
        id = gameId;
        if (itself)
            PromoImage->object().setActive(false);
        else
            PromoImage->sprite = sprite;
        // One binding: the button opens the game on show, not every game chosen so far.
        PlayBtn->removeListeners(*this);
        PlayBtn->addListener(*this, getBtnAction(id));
        // Goes over a copy, so a callback may add to or clear gameShown while it is being called.
        if (!itself)
            for (const auto& tell : std::vector(gameShown)) tell();
        return true;
    }
    return false;
}

rt::Routine SelfCrossPromotionHandler::downloadImage(int index) {
    // A copy, because _currentDesc may be replaced while the fetch is suspended.
    const AppItem item = _currentDesc->Items[static_cast<size_t>(index)];
    // An empty address stays empty; resolved, it would become the descriptor's own.
    std::string url =
        item.IconUrl.empty() ? std::string() : rt::resolveAddress(descriptorBase(), item.IconUrl);
    // Within the pass's time, when a pass is fetching.
    const double deadline =
        std::min(settings.pictureDeadlineSeconds, passEndsAt_ - world().clock().realTime());
    // The deadline is the smaller of two: with 3 s of the pass left and 10 s allowed per picture,
    // the fetch gets 3.
    std::any error = co_await promo::fetchMedia(world(), url, SelfCrossPromoUtils::ImageFileName(index),
                                                promo::MediaKind::Picture, settings, deadline);
    // An empty string means success, any other string is the error text, and a result of another
    // type counts as no answer.
    if (const auto* text = std::any_cast<std::string>(&error); !text || !text->empty()) {
        log().error(std::string(kPrefix) + "WWW error: " + (text ? *text : std::string("no answer")));
        // The yielded bool is what RoutineWithData keeps and updateUI tests; the log line alone
        // would not tell it.
        co_yield false;
        co_return;
    }
    co_yield true;
}

// The address is built now, so later changes to id do not reach this action. The weak handle makes
// a click after the handler's end do nothing.
std::function<void()> SelfCrossPromotionHandler::getBtnAction(const std::string& storeId) {
    std::string url = std::string(kStoreDetailsPage) + rt::percentEncode(storeId);
    return [self = rt::Ref<SelfCrossPromotionHandler>(this), url] {
        if (SelfCrossPromotionHandler* h = self.get()) h->world().device().openUrl(url);
    };
}

}  // namespace game
