/*
 * Defines the OpenGL function pointers listed in RT_GL_FUNCTIONS and fills them through SDL.
 * loadGl() needs a current context and must succeed before the other GL code runs; glApi() then
 * reports which kind was loaded.
 */
#include "platform/window/gl.h"

#include <SDL.h>

namespace rt {

#define RT_GL_DEFINE(type, name) type name = nullptr;
RT_GL_FUNCTIONS(RT_GL_DEFINE)
#undef RT_GL_DEFINE

namespace {
GlApi loadedApi = GlApi::Desktop;
}

bool loadGl(GlApi api, std::string& error) {
#define RT_GL_LOAD(type, name)                                    \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name));  \
    if (!name) {                                                  \
        error = std::string("the OpenGL driver has no ") + #name; \
        return false;                                             \
    }
    // Stops at the first missing function, leaving loadedApi unchanged.
    RT_GL_FUNCTIONS(RT_GL_LOAD)
#undef RT_GL_LOAD
    loadedApi = api;
    return true;
}

GlApi glApi() {
    return loadedApi;
}

void clearGlErrors() {
    // Bounded: a context that is gone may answer with an error for ever.
    for (int i = 0; i < 64 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

}  // namespace rt
