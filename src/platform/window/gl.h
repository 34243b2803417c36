// OpenGL 3.3 core entry points. Mesa's libGL exports every core function, so the prototypes are
// linked directly instead of being loaded one by one.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
