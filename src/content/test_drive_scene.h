// "Test Drive": the proving ground for driving until the level's city arrives. Four city blocks on a
// three-by-three grid of roads with traffic and lights, an open square to the west with a jump ramp, a
// trailer, parked cars to dent and the scripted actors, a river to the north, and ten checkpoints the
// guidance arrow leads through.
#pragma once

namespace rt {
class SceneBuilder;
}

namespace content {

inline constexpr const char* kTestDriveScene = "Test Drive";

void buildTestDriveScene(rt::SceneBuilder& b);

}  // namespace content
