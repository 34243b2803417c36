#include "app/save_notices.h"

#include "platform/world.h"

namespace app {

void tellThePlayerAboutSaving(rt::World& world) {
    rt::Device& device = world.device();
    if (world.prefs().readOnly()) device.showNotice(kProgressNotSaved);
    // The device outlives the store in the world, so the store may call this to its end.
    world.prefs().onSaving(
        [&device](bool saving) { device.showNotice(saving ? kProgressSavedAgain : kProgressNotSaved); });
}

}  // namespace app
