// GLSL sources of the renderer's programs, one set for OpenGL 3.3 core and OpenGL ES 3.0: each is
// compiled after the prelude of the context's API (its version line and precisions).
#pragma once

#include "platform/window/gl.h"

namespace rt::shaders {

const char* prelude(GlApi api);

extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kPostVertex;
extern const char* const kPostFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace rt::shaders
