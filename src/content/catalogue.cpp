#include "content/catalogue.h"

#include <string>

#include "ads/ad_ids.h"
#include "ads/ads_loader.h"
#include "ads/backup_ad_network_controller.h"
#include "ads/main_ad_network_script.h"
#include "ads/on_rewarded_complete.h"
#include "ads/video_ad_network_agent.h"
#include "content/ambulance_selection_scene.h"
#include "content/level_selection_scene.h"
#include "content/main_menu_scene.h"
#include "content/startup_scene.h"
#include "menus/level_selection.h"
#include "menus/main_manager.h"
#include "menus/turntable.h"
#include "menus/vehicle_selection.h"
#include "platform/ads/ad_commands.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/describe.h"
#include "platform/scenes.h"
#include "platform/scene_object.h"
#include "platform/ui.h"
#include "progress/quality.h"
#include "progress/scene_names.h"
#include "settings/game_settings_manager.h"
#include "startup/animation_events_script.h"
#include "startup/loading_manager.h"
#include "startup/loading_manager1.h"
#include "startup/loading_splash_privacy.h"
#include "startup/privacy_work.h"
#include "startup/splash.h"
#include "tutorial/bubble_pulses.h"
#include "tutorial/off_on_disable.h"
#include "tutorial/play_animation.h"
#include "tutorial/type_writer_effects.h"
#include "tutorial/typing1.h"

namespace content {

void addScenes(rt::Scenes& scenes) {
    scenes.add(std::string(game::scene::kStartup), buildStartupScene);
    scenes.add(std::string(game::scene::kMainMenu), buildMainMenuScene);
    scenes.add(std::string(game::scene::kAmbulanceSelection), buildAmbulanceSelectionScene);
    scenes.add(std::string(game::scene::kLevelSelection), buildLevelSelectionScene);
}

void registerClasses(rt::ClassRegistry& classes) {
    classes.add<rt::SceneObject>();
    classes.add<rt::AudioSource>();
    classes.add<rt::RectTransform>();
    classes.add<rt::Canvas>();
    classes.add<rt::CanvasGroup>();
    classes.add<rt::Text>();
    classes.add<rt::RichText>();
    classes.add<rt::Image>();
    classes.add<rt::Slider>();
    classes.add<rt::Button>();
    classes.add<rt::SpriteRenderer>();
    classes.add<rt::ScreenTexture>();
    classes.add<rt::Animation>();
    classes.add<game::Quality>();
    classes.add<game::PrivacyWork>();
    classes.add<game::LoadingSplashPrivacy>();
    classes.add<game::Splash>();
    classes.add<game::LoadingManager>();
    classes.add<game::LoadingManager1>();
    classes.add<game::AnimationEventsScript>();
    classes.add<game::BubbleFastMine>();
    classes.add<game::BubbleFast>();
    classes.add<game::bubbleEffectBig>();
    classes.add<game::bubbleEffect>();
    classes.add<game::Play_animation>();
    classes.add<game::OffOnDisable>();
    classes.add<game::AdsLoader>();
    classes.add<game::AdIds>();
    classes.add<game::MainAdNetworkScript>();
    classes.add<game::VideoAdNetworkAgent>();
    classes.add<game::BackupAdNetworkController>();
    classes.add<game::OnRewardedComplete>();
    classes.add<game::MainManager>();
    classes.add<game::GameSettingsManager>();
    classes.add<game::VehicleSelection>();
    classes.add<game::Turntable>();
    classes.add<game::LevelSelection>();
    classes.add<game::Typing1>();
    classes.add<game::TypeWriterEffects>();
}

void addScenarioCommands(rt::scenario::CommandSet& commands) {
    // Each feature that adds commands registers them here, from its own file (docs/scenarios.md).
    rt::addAdScenarioCommands(commands);
}

}  // namespace content
