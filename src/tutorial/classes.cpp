/*
 * Registers the tutorial components, the four pulse types among them, with the class registry
 * under the folder "tutorial". Each type needs its own add in the chain; including its header
 * alone does not register it.
 */
#include "tutorial/classes.h"

#include "platform/describe.h"
#include "tutorial/bubble_pulses.h"
#include "tutorial/off_on_disable.h"
#include "tutorial/play_animation.h"
#include "tutorial/tutorial.h"
#include "tutorial/type_writer_effects.h"
#include "tutorial/typing.h"
#include "tutorial/typing1.h"
#include "tutorial/typing_clicks.h"

namespace game {

void registerTutorialClasses(rt::ClassRegistry& classes) {
    classes.folder("tutorial")
        .add<BubbleFastMine>()
        .add<BubbleFast>()
        .add<bubbleEffectBig>()
        .add<bubbleEffect>()
        .add<Play_animation>()
        .add<OffOnDisable>()
        .add<Typing>()
        .add<Typing1>()
        .add<TypeWriterEffects>()
        .add<TypingClicks>()
        .add<Tutorial>();
}

}  // namespace game
