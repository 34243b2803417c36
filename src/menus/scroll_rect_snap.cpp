/*
 * Measures on each physics step how far every item lies to the left of the marker and switches its
 * details on or off accordingly. start() sizes distance to the button list, and both are then
 * walked by the same index.
 */
#include "menus/scroll_rect_snap.h"

#include <algorithm>

#include "platform/scene_object.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace game {

void ScrollRectSnap::describe(rt::Describer<ScrollRectSnap>& d) {
    d.base<rt::Component>()
        .field("btn", &ScrollRectSnap::btn)
        .field("center", &ScrollRectSnap::center)
        .field("distance", &ScrollRectSnap::distance);
}

void ScrollRectSnap::start() {
    distance.assign(btn.size(), 0.0f);
}

float ScrollRectSnap::worldX(const rt::SceneObject& object) const {
    // A list on a canvas stands where its rectangle is; one in the 3D world where its transform is.
    if (object.getComponent<rt::RectTransform>()) return world().ui().worldPosition(object).x;
    return object.position().x;
}

void ScrollRectSnap::fixedUpdate() {
    const float marker = worldX(center->object());
    // Items added to btn after start() have no distance entry and are passed over.
    for (size_t i = 0; i < btn.size() && i < distance.size(); ++i) {
        rt::SceneObject& item = *btn[i];
        // A marker at 5 and an item at 4 give 1, inside the window; an item level with the marker
        // gives 0, outside it.
        distance[i] = marker - worldX(item);
        const bool atMarker = distance[i] >= kNearest && distance[i] <= kFarthest;
        for (int c = 0; c < std::min(kDetailChildren, item.childCount()); ++c)
            item.child(c).setActive(atMarker);
    }
}

}  // namespace game
