/*
 * Draws the mini map's moving parts over a second camera. Each lateUpdate fits the camera's
 * viewport to the frame on screen, zooms by the ambulance's speed, places the destination pin with
 * its pointer and distance label, and moves the beacon to the arrow's waypoint. The zoom comes
 * before the pin, because the pin's place and size depend on the field of view. The destination
 * and the distance are those MapRoute last worked out.
 */
#include "level/mini_map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "level/arrow_script.h"
#include "level/map_route.h"
#include "level/route_path.h"
#include "level/tags.h"
#include "platform/mesh.h"
#include "platform/physics/rigidbody.h"
#include "platform/world.h"

namespace game {

namespace {

constexpr float kEdgeInset = 0.72f;   // of the half-width: where a pin for a far destination stands
constexpr float kPointerOut = 0.75f;  // of the pin's size, from its centre outwards
constexpr float kLabelBelow = 30;     // canvas units under the pin

// Where a world point shows in a camera's view of that aspect, from -1 to 1 across and up; z is its
// depth in front of the camera.
rt::Vec3 viewPoint(const rt::Camera& camera, float aspect, rt::Vec3 p) {
    const rt::Transform& t = camera.transform();
    rt::Vec3 local = t.inverseTransformDirection(p - t.position());
    float tanHalf = std::tan(camera.verticalFieldOfView(aspect) * rt::kDegToRad * 0.5f);
    // A point beside or behind the camera cannot be divided by its depth. A huge value with the
    // right sign stands in, so placePin sees it as far outside and pulls it to the edge.
    if (local.z <= 0.01f) return {local.x >= 0 ? 1e6f : -1e6f, local.y >= 0 ? 1e6f : -1e6f, local.z};
    // With a vertical field of 60 degrees tanHalf is about 0.577, so at aspect 1 a point 100 deep
    // and 28.9 to the right shows at about 0.5.
    return {local.x / (local.z * tanHalf * aspect), local.y / (local.z * tanHalf), local.z};
}

// The point at `height` that shows at view point (x, y).
rt::Vec3 groundAt(const rt::Camera& camera, float aspect, float x, float y, float height) {
    const rt::Transform& t = camera.transform();
    float tanHalf = std::tan(camera.verticalFieldOfView(aspect) * rt::kDegToRad * 0.5f);
    // The reverse of viewPoint: the view point becomes a direction from the camera, which is
    // followed until it meets the plane at the given height.
    rt::Vec3 dir = t.transformDirection({x * tanHalf * aspect, y * tanHalf, 1}).normalized();
    rt::Vec3 o = t.position();
    // From a height of 200 down to 50 with dir.y at -1, k is 150. A nearly level ray would never
    // meet the plane and one pointing away gives a negative k; both end at the camera's own
    // position.
    float k = std::abs(dir.y) > 1e-4f ? (height - o.y) / dir.y : 0;
    return o + dir * std::max(k, 0.0f);
}

}  // namespace

void MiniMap::describe(rt::Describer<MiniMap>& d) {
    d.base<rt::Component>()
        .field("mapCamera", &MiniMap::mapCamera)
        .field("frame", &MiniMap::frame)
        .field("marker", &MiniMap::marker)
        .field("markerHeight", &MiniMap::markerHeight)
        .field("route", &MiniMap::route)
        .field("pin", &MiniMap::pin)
        .field("pointer", &MiniMap::pointer)
        .field("distance", &MiniMap::distance)
        .field("pinHeight", &MiniMap::pinHeight)
        .field("pinSize", &MiniMap::pinSize)
        .field("fieldOfView", &MiniMap::fieldOfView)
        .field("speedFieldOfView", &MiniMap::speedFieldOfView)
        .field("zoomDamping", &MiniMap::zoomDamping)
        .field("pinnedToEdge", &MiniMap::pinnedToEdge);
}

std::string MiniMap::distanceText(float metres) {
    char text[32];
    // Rounded to tens: 994 reads "990 m". From 995 on the tens would give "1000 m", so the text
    // changes to kilometres there and reads "1.0 km".
    if (metres < 995)
        std::snprintf(text, sizeof text, "%d m",
                      static_cast<int>(std::lround(std::max(metres, 0.0f) / 10) * 10));
    else
        std::snprintf(text, sizeof text, "%.1f km", metres / 1000);
    return text;
}

void MiniMap::lateUpdate() {
    rt::Camera* camera = mapCamera.get();
    rt::SceneObject* box = frame.get();
    // zoom and placePin use the camera and the frame without checking them again, so they rely on
    // this return.
    if (!camera || !box) return;
    const rt::Device& device = world().device();
    // The minimum of 1 keeps the divisions below from dividing by zero.
    float w = static_cast<float>(std::max(device.screenWidth(), 1)),
          h = static_cast<float>(std::max(device.screenHeight(), 1));
    bool shown = box->activeInHierarchy() && world().ui().groupAlpha(*box) > 0;
    rt::Rect r = world().ui().screenRect(*box);
    // The viewport is in fractions of the screen: a frame at x 1440 and 480 wide on a 1920 screen
    // gives 0.75 and 0.25. A hidden frame gets an empty viewport.
    camera->viewport = shown ? rt::Rect{r.x / w, r.y / h, r.width / w, r.height / h} : rt::Rect{0, 0, 0, 0};

    rt::SceneObject* player = world().findWithTag(tag::kPlayer);
    zoom(player);
    placePin(r, shown);
    rt::SceneObject* beacon = marker.get();
    if (!beacon) return;
    // The arrow is searched for only when the tagged player changes, not each frame; with no
    // player the stored arrow is cleared.
    if (player != player_.get()) {
        player_ = player;
        arrow_ = player ? player->getComponentInChildren<ArrowScript>() : nullptr;
    }
    ArrowScript* arrow = arrow_.get();
    // A switched-off arrow has no target, so the beacon goes out with it.
    rt::SceneObject* target = arrow && arrow->isActiveAndEnabled() ? arrow->waypoint.get() : nullptr;
    beacon->setActive(target != nullptr);
    if (target) beacon->transform().setPosition(target->position() + rt::Vec3::up() * markerHeight);
}

void MiniMap::zoom(const rt::SceneObject* player) {
    const rt::Rigidbody* body = player ? player->getComponent<rt::Rigidbody>() : nullptr;
    float kmh = body ? body->velocity().length() * 3.6f : 0;
    // The field widens with speed up to kZoomSpeed and no further. Without a player or a body the
    // speed counts as 0 and the map returns to fieldOfView.
    float wanted = fieldOfView + speedFieldOfView * std::clamp(kmh / kZoomSpeed, 0.0f, 1.0f);
    // The share of the gap closed this frame. The limit of 1 keeps a long frame from overshooting
    // the wanted field.
    float k = std::clamp(zoomDamping * world().clock().deltaTime(), 0.0f, 1.0f);
    mapCamera->fieldOfView += (wanted - mapCamera->fieldOfView) * k;
}

void MiniMap::placePin(const rt::Rect& box, bool shown) {
    MapRoute* way = route.get();
    rt::SceneObject* mark = pin.get();
    // An empty frame is ruled out here, since the aspect below divides by its height.
    bool on = shown && way && way->hasDestination && mark && box.width > 0 && box.height > 0;
    if (mark) mark->setActive(on);
    // Switched off first and on again only when the pin is held at the edge.
    if (pointer) pointer->setActive(false);
    if (distance) distance->object().setActive(on);
    if (!on) return;
    const rt::Camera& camera = *mapCamera;
    float aspect = box.width / box.height;
    rt::Vec3 goal = way->destination;
    float height = goal.y + pinHeight;
    rt::Vec3 v = viewPoint(camera, aspect, {goal.x, height, goal.z});
    float reach = std::max(std::abs(v.x), std::abs(v.y));
    pinnedToEdge = reach > kEdgeInset;
    float x = v.x, y = v.y;
    // Both coordinates shrink by the same factor, which keeps the direction from the centre:
    // (1.44, 0.36) is halved to (0.72, 0.18).
    if (pinnedToEdge) x *= kEdgeInset / reach, y *= kEdgeInset / reach;
    rt::Vec3 at = pinnedToEdge ? groundAt(camera, aspect, x, y, height) : rt::Vec3{goal.x, height, goal.z};
    mark->transform().setPosition(at);
    // As large on the map whatever its zoom.
    float scale = pinSize * std::tan(camera.fieldOfView * 0.5f * rt::kDegToRad) /
                  std::tan(fieldOfView * 0.5f * rt::kDegToRad);
    // The scale follows the tangent of half the field, so it equals pinSize at the resting field
    // and grows as the map zooms out.
    mark->transform().localScale = {scale, scale * 0.15f, scale};
    if (auto* r = mark->getComponent<rt::MeshRenderer>()) {
        MissionRoute* mission = way->mission();
        r->material.color = mission && mission->toHospital() ? bayColor : casualtyColor;
    }
    if (pointer && pinnedToEdge) {
        // The direction is flat, from the pin at the edge to the real destination. At scale 40 the
        // pointer stands 30 units out from the pin's centre.
        rt::Vec3 out{goal.x - at.x, 0, goal.z - at.z};
        out = out.normalized();
        pointer->setActive(true);
        pointer->transform().setPosition(at + out * (kPointerOut * scale));
        pointer->transform().setRotation(rt::Quat::lookRotation(out));
        pointer->transform().localScale = {scale * 0.6f, 1, scale * 0.6f};
    }
    if (rt::Text* text = distance.get()) {
        text->text = distanceText(way->remaining);
        auto* place = text->getComponent<rt::RectTransform>();
        auto* frameRect = frame->getComponent<rt::RectTransform>();
        if (place && frameRect) {
            // Under the pin, or over it when the pin stands low on the map, always inside the frame.
            rt::Vec2 size = frameRect->sizeDelta, half = place->sizeDelta * 0.5f;
            // Turns -1 to 1 into canvas units from the frame's top left, with y running down: in a
            // frame 300 high, a y of -0.72 lies at 258.
            float px = (x + 1) * 0.5f * size.x, py = (1 - y) * 0.5f * size.y;
            float below = py + kLabelBelow, above = py - kLabelBelow;
            // There the label would sit at 288, and with a half height of 15 it would reach 303,
            // so it goes above, to 228. The label must not be wider than the frame, or the limits
            // of the clamp would cross.
            place->anchoredPosition = {std::clamp(px, half.x, size.x - half.x),
                                       below + half.y <= size.y ? below : above};
        }
    }
}

}  // namespace game
