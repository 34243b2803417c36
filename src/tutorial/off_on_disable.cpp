#include "tutorial/off_on_disable.h"

namespace game {

void OffOnDisable::describe(rt::Describer<OffOnDisable>& d) {
    d.base<rt::Component>().field("OffObj", &OffOnDisable::OffObj);
}

void OffOnDisable::onDisable() {
    // When the scene goes, the companion may have gone first; there is nothing left to switch off.
    if (rt::SceneObject* companion = OffObj.get()) companion->setActive(false);
}

}  // namespace game
