/*
 * Turns its own transform every frame, but touches the models and the label only when the
 * selection's index differs from the one last shown.
 */
#include "menus/turntable.h"

#include "menus/vehicle_selection.h"
#include "platform/scene_object.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace game {

void Turntable::describe(rt::Describer<Turntable>& d) {
    d.base<rt::Component>()
        .field("selection", &Turntable::selection)
        .field("models", &Turntable::models)
        .field("names", &Turntable::names)
        .field("nameLabel", &Turntable::nameLabel)
        .field("degreesPerSecond", &Turntable::degreesPerSecond);
}

void Turntable::update() {
    // Real time keeps it turning even at a time scale of 0; the default 24 degrees a second makes
    // a full turn in 15 seconds.
    transform().rotate(rt::Vec3::up(), degreesPerSecond * world().clock().unscaledDeltaTime());
    int index = selection->activeObjectIdx;
    if (index == shown_) return;
    shown_ = index;
    // An index outside the list hides every model, and the line below then empties the name.
    for (size_t i = 0; i < models.size(); ++i) models[i]->setActive(static_cast<int>(i) == index);
    nameLabel->text = index >= 0 && index < static_cast<int>(names.size()) ? names[index] : std::string();
}

}  // namespace game
