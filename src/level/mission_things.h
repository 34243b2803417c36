// What each of a level's mission objects is, by its place in the level's group (the group's children,
// in order) and in the level's cameras. The level setup switches them at fixed moments; the level
// builder makes them in this order, and everything else reaches them by these names.
#pragma once

namespace game {

enum class MissionThing {
    FollowTarget,    // the accident scene, never switched: the following camera's target
    AccidentMarker,  // the point to drive over; off at the pick-up
    PickUpScene,     // the casualty on its stretcher; on at the pick-up, off 5 s later
    PickUpCamera,    // the camera that shows the casualty carried in; on at the pick-up, off 5 s later
    WayToHospital,   // the bay and the way there; on at the pick-up, and stays
    Guidance,        // the gates the guidance arrows count; on 5 s into the level
};
inline constexpr int kMissionThings = static_cast<int>(MissionThing::Guidance) + 1;

enum class LevelCamera {
    Driving,  // on 5 s into the level
    Intro,    // the camera of the first seconds, off then
};

}  // namespace game
