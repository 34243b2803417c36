// The ad orchestrator and its companions, for any scene that needs ads. The first scene that makes
// them keeps them for the whole run; in later scenes the copy removes itself at creation.
#pragma once

namespace rt {
class SceneBuilder;
class SceneObject;
}  // namespace rt

namespace content {

inline constexpr const char* kAdsRigName = "AdsManager";

// Call it first in a scene builder, so the networks start before the screens that ask for ads.
rt::SceneObject& addAdsRig(rt::SceneBuilder& scene);

}  // namespace content
