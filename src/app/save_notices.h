// What the player at the window is told about saving: the log says why, the player sees that progress
// cannot be saved, and that it is saved again once the disk takes it.
#pragma once

namespace rt {
class World;
}

namespace app {

inline constexpr const char* kProgressNotSaved = "Progress cannot be saved";
inline constexpr const char* kProgressSavedAgain = "Progress saved again";

// Tells at once when the store cannot be written at all, then each time saving stops or works again.
void tellThePlayerAboutSaving(rt::World& world);

}  // namespace app
