/*
 * Adds the four component classes of this folder to the registry under "settings"; a new component
 * class here needs its own add call.
 */
#include "settings/classes.h"

#include "platform/describe.h"
#include "settings/check_quality_settings_on_game_play.h"
#include "settings/game_audio.h"
#include "settings/game_settings_manager.h"
#include "settings/multi_res_element.h"

namespace game {

void registerSettingsClasses(rt::ClassRegistry& classes) {
    classes.folder("settings")
        .add<GameSettingsManager>()
        .add<CheckQualitySettingsOnGamePlay>()
        .add<GameAudio>()
        .add<MultiResElement>();
}

}  // namespace game
