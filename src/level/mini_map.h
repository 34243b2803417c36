// The HUD's map: a camera high above the player draws into the corner of the screen that the map's
// frame covers (whatever the screen's shape), and widens its view with speed. A beacon on the map's own
// layer stands over the guidance arrow's current target; a pin stands on the casualty or the bay, or
// at the map's edge with a pointer towards it when it lies out of view, with the distance still to
// drive beside it.
#pragma once

#include "platform/camera.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene_object.h"
#include "platform/ui.h"

namespace game {

class ArrowScript;
class MapRoute;

class MiniMap final : public rt::Component {
    RT_CLASS(MiniMap)
public:
    static void describe(rt::Describer<MiniMap>& d);

    rt::Ref<rt::Camera> mapCamera;
    rt::Ref<rt::SceneObject> frame;   // the UI object whose rectangle the map fills
    rt::Ref<rt::SceneObject> marker;  // stands over the current target
    float markerHeight = 6;
    rt::Ref<MapRoute> route;
    rt::Ref<rt::SceneObject> pin;      // on the map's layer
    rt::Ref<rt::SceneObject> pointer;  // beside the pin at the edge, pointing out towards the destination
    rt::Ref<rt::Text> distance;        // in the frame, under the pin
    float pinHeight = 50;              // above the road, over the map's other marks
    float pinSize = 16;  // metres across with the view standing still; it grows as the view widens
    rt::Color casualtyColor = rt::Color::rgb(255, 90, 70);
    rt::Color bayColor = rt::Color::rgb(60, 230, 110);
    float fieldOfView = 60;       // standing still
    float speedFieldOfView = 36;  // extra degrees at kZoomSpeed and above
    float zoomDamping = 1.5f;     // per second
    bool pinnedToEdge = false;    // the destination is out of view

    static constexpr float kZoomSpeed = 100;  // km/h
    // "240 m", "1.2 km".
    static std::string distanceText(float metres);

    void lateUpdate() override;

private:
    void zoom(const rt::SceneObject* player);
    void placePin(const rt::Rect& box, bool shown);

    // The arrow of the vehicle in play, found again only when the vehicle changes.
    rt::Ref<rt::SceneObject> player_;
    rt::Ref<ArrowScript> arrow_;
};

}  // namespace game
