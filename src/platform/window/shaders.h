// GLSL 3.30 sources of the renderer's programs.
#pragma once

namespace rt::shaders {

extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kPostVertex;
extern const char* const kPostFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace rt::shaders
