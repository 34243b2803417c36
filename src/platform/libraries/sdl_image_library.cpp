// SDL2_image, opened on first use (platform/libraries/shared_library.h says why).
#ifndef RT_LINKED_LIBRARIES

#include <SDL_image.h>

#include "platform/libraries/shared_library.h"

namespace {

// Forwards the SDL2_image calls listed here to a library opened at the first of them. The list
// yields the table's members, their bindings and the global forwarders, which go through table()
// and give the entry's third value when it returns null.
#define RT_IMAGE_FUNCTIONS(X)                                          \
    X(int, IMG_Init, 0, (int flags), (flags))                          \
    X(void, IMG_Quit, void(), (void), ())                              \
    X(SDL_Surface*, IMG_Load, nullptr, (const char* file), (file))     \
    X(SDL_Surface*, IMG_LoadPNG_RW, nullptr, (SDL_RWops * src), (src)) \
    X(SDL_Surface*, IMG_LoadJPG_RW, nullptr, (SDL_RWops * src), (src)) \
    X(int, IMG_SavePNG_RW, -1, (SDL_Surface * surface, SDL_RWops * dst, int freedst), (surface, dst, freedst))

struct Image {
    RT_IMAGE_FUNCTIONS(RT_LIBRARY_MEMBER)
};

// A missing library is the reason SDL gives for the failed call.
const Image* table() {
    static const rt::LoadedLibrary<Image> loaded(
        {"libSDL2_image-2.0.so.0"}, [](Image& table, const rt::SharedLibrary& library, std::string& error) {
            RT_IMAGE_FUNCTIONS(RT_LIBRARY_BIND)
            return true;
        });
    // Set again at each failed call, since other SDL errors may have replaced the text in between.
    if (!loaded.get()) SDL_SetError("%s", loaded.error().c_str());
    return loaded.get();
}

}  // namespace

RT_IMAGE_FUNCTIONS(RT_LIBRARY_FORWARD)

#endif
