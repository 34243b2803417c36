/*
 * Moves and turns its object towards child `num` of `parent` on each update, while the two step
 * methods change `num` and reset `t`. An index without a matching child leaves the object where it
 * is.
 */
#include "menus/cam_lerp.h"

#include "platform/scene_object.h"
#include "platform/world.h"

namespace game {

void CamLerp::describe(rt::Describer<CamLerp>& d) {
    d.base<rt::Component>()
        .field("parent", &CamLerp::parent)
        .field("t", &CamLerp::t)
        .field("time2reach", &CamLerp::time2reach)
        .field("num", &CamLerp::num)
        .method("OnNext", &CamLerp::OnNext)
        .method("OnPrevious", &CamLerp::OnPrevious);
}

int CamLerp::stationCount() const {
    return parent->childCount();
}

void CamLerp::update() {
    // `t` keeps growing past 1; clamp01 below holds the blend at the station.
    t += world().clock().deltaTime() / time2reach;
    if (num < 0 || num >= stationCount()) return;
    const rt::Transform& station = parent->child(num).transform();
    rt::Transform& self = transform();
    float along = rt::clamp01(t);
    // Both positions are taken as vectors from the world's origin: the glide swings round it.
    self.setPosition(rt::slerp(self.position(), station.position(), along));
    self.setRotation(rt::slerp(self.rotation(), station.rotation(), along));
}

void CamLerp::OnNext() {
    t = 0;
    num = num + 1;
    // With four stations, 3 steps to 4 and returns to 3. With none, `num` becomes -1, which
    // update() turns away.
    if (num >= stationCount() - 1) num = stationCount() - 1;
}

void CamLerp::OnPrevious() {
    t = 0;
    num = num - 1;
    if (num <= 0) num = 0;
}

}  // namespace game
