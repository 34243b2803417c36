// SDL2_ttf, opened on first use (platform/libraries/shared_library.h says why).
#ifndef RT_LINKED_LIBRARIES

#include <SDL_ttf.h>

#include "platform/libraries/shared_library.h"

namespace {

// Forwards the SDL2_ttf calls listed here to a library opened at the first of them, using one list
// for the table's members, the bindings and the global forwarders. When table() returns null, a
// forwarder gives its entry's third value: -1 or null for a failure, 0 for a font measure or a
// glyph that is not provided. TTF_GlyphMetrics32 then leaves the caller's variables as they were,
// so its result has to be checked before they are read.
#define RT_TTF_FUNCTIONS(X)                                                                         \
    X(int, TTF_Init, -1, (void), ())                                                                \
    X(void, TTF_Quit, void(), (void), ())                                                           \
    X(TTF_Font*, TTF_OpenFont, nullptr, (const char* file, int ptsize), (file, ptsize))             \
    X(void, TTF_CloseFont, void(), (TTF_Font * font), (font))                                       \
    X(void, TTF_SetFontStyle, void(), (TTF_Font * font, int style), (font, style))                  \
    X(void, TTF_SetFontHinting, void(), (TTF_Font * font, int hinting), (font, hinting))            \
    X(SDL_Surface*, TTF_RenderGlyph32_Blended, nullptr, (TTF_Font * font, Uint32 ch, SDL_Color fg), \
      (font, ch, fg))                                                                               \
    X(int, TTF_GlyphMetrics32, -1,                                                                  \
      (TTF_Font * font, Uint32 ch, int* minx, int* maxx, int* miny, int* maxy, int* advance),       \
      (font, ch, minx, maxx, miny, maxy, advance))                                                  \
    X(int, TTF_GlyphIsProvided32, 0, (TTF_Font * font, Uint32 ch), (font, ch))                      \
    X(int, TTF_GetFontKerningSizeGlyphs32, 0, (TTF_Font * font, Uint32 previous_ch, Uint32 ch),     \
      (font, previous_ch, ch))                                                                      \
    X(int, TTF_FontLineSkip, 0, (const TTF_Font* font), (font))                                     \
    X(int, TTF_FontHeight, 0, (const TTF_Font* font), (font))                                       \
    X(int, TTF_FontAscent, 0, (const TTF_Font* font), (font))

struct Ttf {
    // The members come from the same list as the bindings, so each pointer has its binding.
    RT_TTF_FUNCTIONS(RT_LIBRARY_MEMBER)
};

// A missing library is the reason SDL gives for the failed call.
const Ttf* table() {
    static const rt::LoadedLibrary<Ttf> loaded(
        {"libSDL2_ttf-2.0.so.0"}, [](Ttf& table, const rt::SharedLibrary& library, std::string& error) {
            RT_TTF_FUNCTIONS(RT_LIBRARY_BIND)
            return true;
        });
    // table() runs for each forwarded call, so the reason is fresh in SDL_GetError after any of
    // them fails this way.
    if (!loaded.get()) SDL_SetError("%s", loaded.error().c_str());
    return loaded.get();
}

}  // namespace

RT_TTF_FUNCTIONS(RT_LIBRARY_FORWARD)

#endif
