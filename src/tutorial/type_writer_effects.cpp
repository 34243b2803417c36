/*
 * Picks one description by the level selection screen's `unlockLevelNum` when it starts, then
 * leaves the typing to a routine that appends to the label.
 */
#include "tutorial/type_writer_effects.h"

#include "menus/level_selection.h"
#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/ui.h"
#include "tutorial/typewriter_text.h"

namespace game {

void TypeWriterEffects::describe(rt::Describer<TypeWriterEffects>& d) {
    d.base<rt::Component>()
        .field("LevelObjectiveText", &TypeWriterEffects::LevelObjectiveText)
        .field("LevelsDescription", &TypeWriterEffects::LevelsDescription)
        .field("letterPause", &TypeWriterEffects::letterPause)
        .routine("TypeText", &TypeWriterEffects::TypeText);
}

void TypeWriterEffects::start() {
    LevelSelection* screen = LevelSelection::instance.get();
    if (!screen) {
        log().error("TypeWriterEffects: no level selection screen in this scene; nothing to type");
        return;
    }
    if (LevelsDescription.empty()) return;
    // "UnlockedLevel" is one past the last level once every level is done: the last description stays.
    int index = screen->unlockLevelNum;
    // With three descriptions `last` is 2, so an index of 3 becomes 2 and -1 becomes 0. The empty
    // check above matters: `last` would be -1 and so would the index.
    int last = static_cast<int>(LevelsDescription.size()) - 1;
    index = index < 0 ? 0 : (index > last ? last : index);
    startRoutine(&TypeWriterEffects::TypeText, LevelObjectiveText, LevelsDescription[index]);
}

// `text` is taken by value so that the view `rest` points into the routine's own copy across every
// wait.
rt::Routine TypeWriterEffects::TypeText(rt::Ref<rt::Text> label, std::string text) {
    label->text.clear();
    std::string_view rest = text;
    while (!rest.empty()) {
        std::string_view character = textPrefix(rest, 1);
        label->text += character;
        rest.remove_prefix(character.size());
        co_await rt::seconds(letterPause);
    }
}

}  // namespace game
