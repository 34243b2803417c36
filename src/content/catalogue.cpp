#include "content/catalogue.h"

#include <string>

#include "ads/ad_ids.h"
#include "ads/ads_loader.h"
#include "ads/backup_ad_network_controller.h"
#include "ads/main_ad_network_script.h"
#include "ads/on_rewarded_complete.h"
#include "ads/video_ad_network_agent.h"
#include "content/ambulance_selection_scene.h"
#include "content/car_change_scene.h"
#include "content/game_over_scene.h"
#include "content/gameplay_scene.h"
#include "content/level_commands.h"
#include "content/level_selection_scene.h"
#include "content/main_menu_scene.h"
#include "content/mode_selection_scene.h"
#include "content/pause_scene.h"
#include "content/simple_menu_scene.h"
#include "content/startup_scene.h"
#include "content/test_drive_scene.h"
#include "content/truck_selection_scene.h"
#include "crosspromo/cross_promotion.h"
#include "crosspromo/promo_commands.h"
#include "crosspromo/self_cross_promotion_handler.h"
#include "level/arrow.h"
#include "level/arrow_collider.h"
#include "level/arrow_script.h"
#include "level/autopilot.h"
#include "level/close_door.h"
#include "level/destroy_timer_controller.h"
#include "level/game_manager.h"
#include "level/game_over.h"
#include "level/hud_btn_script.h"
#include "level/hud_camera_script.h"
#include "level/light_script.h"
#include "level/mini_map.h"
#include "level/move.h"
#include "level/object_rotation1.h"
#include "level/ray_cast_controller.h"
#include "level/rotate.h"
#include "level/rotate_me.h"
#include "level/route_path.h"
#include "level/smooth_follow_arrow.h"
#include "level/smooth_follow_arrow1.h"
#include "level/smooth_follow_csharp.h"
#include "level/taffic.h"
#include "level/target_camer_config.h"
#include "level/trailer.h"
#include "level/vehicle_camera_config.h"
#include "level/vehicle_damage.h"
#include "level/way_points_csharp.h"
#include "menus/btn_script.h"
#include "menus/cam_lerp.h"
#include "menus/car_change.h"
#include "menus/level_selection.h"
#include "menus/main_manager.h"
#include "menus/main_menu_manager.h"
#include "menus/main_menu_scripts.h"
#include "menus/mode_selection_script.h"
#include "menus/pause_menu.h"
#include "menus/scroll_rect_snap.h"
#include "menus/truck_selection_script.h"
#include "menus/turntable.h"
#include "menus/vehicle_selection.h"
#include "platform/ads/ad_commands.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/describe.h"
#include "platform/mesh.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scenario/data_folder_conditions.h"
#include "platform/scene_object.h"
#include "platform/scenes.h"
#include "platform/scroll_rect.h"
#include "platform/traffic/road_network.h"
#include "platform/traffic/traffic_car.h"
#include "platform/traffic/traffic_light.h"
#include "platform/traffic/traffic_system.h"
#include "platform/ui.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/driving_controls.h"
#include "platform/vehicle/speedometer.h"
#include "platform/vehicle/steering_settings.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_sounds.h"
#include "platform/video_player.h"
#include "progress/quality.h"
#include "progress/scene_names.h"
#include "settings/check_quality_settings_on_game_play.h"
#include "settings/game_audio.h"
#include "settings/game_settings_manager.h"
#include "settings/multi_res_element.h"
#include "startup/animation_events_script.h"
#include "startup/loading_manager.h"
#include "startup/loading_manager1.h"
#include "startup/loading_splash_privacy.h"
#include "startup/privacy_work.h"
#include "startup/splash.h"
#include "tutorial/bubble_pulses.h"
#include "tutorial/off_on_disable.h"
#include "tutorial/play_animation.h"
#include "tutorial/tutorial.h"
#include "tutorial/type_writer_effects.h"
#include "tutorial/typing.h"
#include "tutorial/typing1.h"

namespace content {

void addScenes(rt::Scenes& scenes) {
    scenes.add(std::string(game::scene::kStartup), buildStartupScene);
    scenes.add(std::string(game::scene::kMainMenu), buildMainMenuScene);
    scenes.add(std::string(game::scene::kAmbulanceSelection), buildAmbulanceSelectionScene);
    scenes.add(std::string(game::scene::kLevelSelection), buildLevelSelectionScene);
    scenes.add(std::string(game::scene::kGamePlay), buildGamePlayScene);
    scenes.add(std::string(game::scene::kGameOver), buildGameOverScene);
    scenes.add(kTestDriveScene, buildTestDriveScene);
    scenes.add(std::string(game::scene::kModeSelection), buildModeSelectionScene);
    scenes.add(std::string(game::scene::kCarChange), buildCarChangeScene);
    scenes.add(std::string(game::scene::kTruckSelection), buildTruckSelectionScene);
    scenes.add(std::string(game::scene::kSimpleMenu), buildSimpleMenuScene);
    scenes.add(std::string(game::scene::kPause), buildPauseScene);
    // Named by the showroom's way back; it is the main menu.
    scenes.addAlias(std::string(game::scene::kMainMenuNoSpace), game::scene::kMainMenu);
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
    classes.add<game::Typing>();
    classes.add<game::Typing1>();
    classes.add<game::TypeWriterEffects>();
    classes.add<rt::Collider>();
    classes.add<rt::BoxCollider>();
    classes.add<rt::SphereCollider>();
    classes.add<rt::CapsuleCollider>();
    classes.add<rt::MeshCollider>();
    classes.add<rt::Rigidbody>();
    classes.add<rt::VehicleController>();
    classes.add<rt::VehicleSounds>();
    classes.add<rt::DrivingControls>();
    classes.add<rt::SteeringSettings>();
    classes.add<rt::ChaseCamera>();
    classes.add<rt::Speedometer>();
    classes.add<rt::RoadNetwork>();
    classes.add<rt::TrafficLight>();
    classes.add<rt::TrafficSystem>();
    classes.add<rt::TrafficCar>();
    classes.add<game::HudCameraScript>();
    classes.add<game::ArrowScript>();
    classes.add<game::ArrowCollider>();
    classes.add<game::Arrow>();
    classes.add<game::SmoothFollowArrow>();
    classes.add<game::SmoothFollowArrow1>();
    classes.add<game::SmoothFollowCSharp>();
    classes.add<game::TargetCamerConfig>();
    classes.add<game::Taffic>();
    classes.add<game::WayPointsCSharp>();
    classes.add<game::VehicleDamage>();
    classes.add<game::LightScript>();
    classes.add<game::Trailer>();
    classes.add<game::DestroyTimerController>();
    classes.add<game::Rotate>();
    classes.add<game::rotate_me>();
    classes.add<game::move>();
    classes.add<game::ObjectRotation1>();
    classes.add<game::VehicleCameraConfig>();
    classes.add<game::GameOver>();
    classes.add<game::HudBtnScript>();
    classes.add<game::Tutorial>();
    classes.add<game::GameManager>();
    classes.add<game::RayCastController>();
    classes.add<game::CloseDoor>();
    classes.add<game::MissionRoute>();
    classes.add<game::MiniMap>();
    classes.add<game::Autopilot>();
    classes.add<game::CheckQualitySettingsOnGamePlay>();
    classes.add<game::GameAudio>();
    classes.add<rt::Camera>();
    classes.add<rt::PostProcessing>();
    classes.add<rt::DirectionalLight>();
    classes.add<rt::MeshFilter>();
    classes.add<rt::MeshRenderer>();
    classes.add<rt::VideoPlayer>();
    classes.add<game::SelfCrossPromotionHandler>();
    classes.add<game::CrossPromotion>();
    classes.add<rt::RectMask>();
    classes.add<rt::ScrollRect>();
    classes.add<game::CarChange>();
    classes.add<game::TruckSelectionScript>();
    classes.add<game::ModeSelectionScript>();
    classes.add<game::BtnScript>();
    classes.add<game::CamLerp>();
    classes.add<game::ScrollRectSnap>();
    classes.add<game::MainMenuManager>();
    classes.add<game::MainMenuScripts>();
    classes.add<game::PauseMenu>();
    classes.add<game::MultiResElement>();
}

void addScenarioCommands(rt::scenario::CommandSet& commands) {
    // Each feature that adds commands registers them here, from its own file (docs/scenarios.md).
    rt::addAdScenarioCommands(commands);
    addLevelScenarioCommands(commands);
    rt::addDataFolderConditions(commands);
    game::addCrossPromoScenarioCommands(commands);
}

}  // namespace content
