// GameManager: turns the level scene into the level the player chose. It places the vehicle at the
// level's spawn point, switches on only that level's group of mission objects, sets the drawing distance
// from the graphics level, hands over from the intro camera to the driving camera after five seconds,
// and switches the pick-up scene's objects when the vehicle parks at the accident point.
#pragma once

#include <vector>

#include "level/mission_things.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene_object.h"
#include "platform/ui.h"

namespace rt {
class Camera;
}

namespace game {

class RayCastController;
class SmoothFollowArrow;

class GameManager final : public rt::Component {
    RT_CLASS(GameManager)
public:
    static constexpr double kIntroSeconds = 5;
    static constexpr double kPickUpSceneSeconds = 5;
    static void describe(rt::Describer<GameManager>& d);
    static rt::Ref<GameManager> instance;

    rt::Ref<rt::SceneObject> m_CameraParent;
    rt::Ref<rt::SceneObject> m_ControlHurdles;
    rt::Ref<rt::CanvasGroup> controlsGroup;
    rt::Ref<RayCastController> raycastObject;
    rt::Ref<rt::SceneObject> parkingPoint;
    rt::Ref<rt::SceneObject> spawnPoint;
    rt::Ref<rt::SceneObject> Vehicle;
    int levelpref = 0;
    rt::Ref<rt::SceneObject> m_targetThingParent;
    rt::Ref<SmoothFollowArrow> smoothFollowObj;
    std::vector<rt::Ref<rt::SceneObject>> parkingPoints;
    std::vector<rt::Ref<rt::SceneObject>> spawnPoints;
    std::vector<rt::Ref<rt::SceneObject>> m_targetThings;
    std::vector<rt::Ref<rt::SceneObject>> m_Cameras;

    // The stored "Level" 0 is a free drive: level 1's spawn point and no mission.
    bool freeDrive() const { return levelpref == 0; }

    // The level's mission objects and cameras by what they are; none when the level has no such entry.
    // Scripts read them by the same names (`GameManager.accidentMarker.active`).
    rt::Ref<rt::SceneObject> thing(MissionThing which) const;
    rt::Ref<rt::SceneObject> followTarget() const { return thing(MissionThing::FollowTarget); }
    rt::Ref<rt::SceneObject> accidentMarker() const { return thing(MissionThing::AccidentMarker); }
    rt::Ref<rt::SceneObject> pickUpScene() const { return thing(MissionThing::PickUpScene); }
    rt::Ref<rt::SceneObject> pickUpCamera() const { return thing(MissionThing::PickUpCamera); }
    rt::Ref<rt::SceneObject> wayToHospital() const { return thing(MissionThing::WayToHospital); }
    rt::Ref<rt::SceneObject> guidance() const { return thing(MissionThing::Guidance); }
    rt::Camera* camera(LevelCamera which) const;

    void ONCameraFar();
    void WaitforMainCamera();
    void WaitforPickDone();

    void awake() override;
    void start() override;
    void update() override;

private:
    // The list entry for the stored level, or -1 when the level has none (a free drive's group, or a
    // value outside the levels).
    int spawnIndex() const;
    int groupIndex() const;
    void setThing(MissionThing which, bool active);
};

}  // namespace game
