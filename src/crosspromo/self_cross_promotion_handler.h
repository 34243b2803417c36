// SelfCrossPromotionHandler: the popup that shows one of the maker's other games. Its list, the
// descriptor, is downloaded at most once a run and cached in the data folder with one icon per game; a
// download replaces the cache only when its version is greater. Each display pass fills the missing
// icons, picks a game at random, shows its icon and points the play button at its store page.
#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <limits>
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

namespace rt {
class Button;
class Image;
class SceneObject;
}  // namespace rt

namespace game {

class SelfCrossPromotionHandler final : public rt::Component {
    RT_CLASS(SelfCrossPromotionHandler)
public:
    static void describe(rt::Describer<SelfCrossPromotionHandler>& d);

    struct AppItem {
        std::string AppTitle, IconUrl, Id;
    };
    struct CrossPromoDescriptor {
        int AppsCount = 0;
        int Version = 0;
        std::vector<AppItem> Items;
    };

    // Runs a routine on its owner and keeps the last value it yielded, for a caller that waits on it.
    class RoutineWithData {
    public:
        RoutineWithData(rt::Component& owner, rt::Routine target);
        // Awaiting this waits until the target has ended.
        rt::WaitAwaiter routine() const;
        const std::any& result() const { return state_->result; }
        bool resultIs(bool value) const;

    private:
        struct State {
            std::any result;
            bool done = false;
        };
        static rt::Routine Run(std::shared_ptr<State> state, rt::Routine target);
        std::shared_ptr<State> state_;
    };

    bool logOn = false;
    std::string configFileUrl;
    rt::Ref<rt::Image> PromoImage;
    rt::Ref<rt::Button> PlayBtn;
    rt::Ref<rt::Button> OkBtn;
    rt::Ref<rt::SceneObject> PromoWindow;
    int randomNumberofApps = 0;
    std::string id;
    PromoSettings settings;
    // Told when a pass has put a game's icon on the popup: the screen may open it then.
    std::vector<std::function<void()>> gameShown;

    static inline bool _updatesChecked = false;

    void start() override;

    AppItem parseItem(const nlohmann::json& node) const;
    // `source` names the document in the error line of one that is refused.
    std::optional<CrossPromoDescriptor> parseResponse(std::string_view json,
                                                      std::string_view source = "the descriptor");
    void loadConfig();
    void checkForUpdates();
    rt::Routine DownloadJsonDescriptor();
    rt::Routine updateMoreAppsPage(std::string responseJson, std::string address = {});
    rt::Routine updateUI(bool forceReplace);
    rt::Routine downloadImage(int index);
    std::function<void()> getBtnAction(const std::string& storeId);

    const std::optional<CrossPromoDescriptor>& currentDescriptor() const { return _currentDesc; }

private:
    int currentVersion() const { return _currentDesc ? _currentDesc->Version : -1; }
    int currentAppsCount() const { return _currentDesc ? _currentDesc->AppsCount : 0; }
    // Where relative icon addresses resolve: the descriptor's own address.
    std::string descriptorBase() const;
    int iconsVersion() const;
    void recordIconsVersion(int version);
    void logInfo(const std::string& text) const;
    // Shows a game whose icon this pass has, and binds the play button to the same game; false when
    // none of them can be shown.
    bool showGame(std::vector<int> withIcon);
    // An unreadable cache takes its icons with it: nothing says which games they were of.
    void dropCachedIcons();

    std::optional<CrossPromoDescriptor> _currentDesc;
    std::string descriptorAddress_;
    // The clock's real time at which the current display pass stops fetching icons.
    double passEndsAt_ = std::numeric_limits<double>::infinity();
};

}  // namespace game
