// SDL2_mixer, opened on first use (platform/libraries/shared_library.h says why).
#ifndef RT_LINKED_LIBRARIES

#include <SDL_mixer.h>

#include "platform/libraries/shared_library.h"

namespace {

// Forwards the SDL2_mixer calls listed here to a library opened at the first of them. The one list
// produces the table's members, their bindings and the global forwarders; each forwarder asks
// table() and gives the entry's third value when it gets null. Those values read as silence: no
// chunk is loaded, no channel is given and nothing is playing. Mix_QuerySpec answers 0, its result
// for a device that is not open.
#define RT_MIXER_FUNCTIONS(X)                                                                                \
    X(int, Mix_OpenAudio, -1, (int frequency, Uint16 format, int channels, int chunksize),                   \
      (frequency, format, channels, chunksize))                                                              \
    X(void, Mix_CloseAudio, void(), (void), ())                                                              \
    X(int, Mix_AllocateChannels, -1, (int numchans), (numchans))                                             \
    X(Mix_Chunk*, Mix_LoadWAV, nullptr, (const char* file), (file))                                          \
    X(int, Mix_PlayChannel, -1, (int channel, Mix_Chunk* chunk, int loops), (channel, chunk, loops))         \
    X(Mix_Chunk*, Mix_LoadWAV_RW, nullptr, (SDL_RWops * src, int freesrc), (src, freesrc))                   \
    X(void, Mix_FreeChunk, void(), (Mix_Chunk * chunk), (chunk))                                             \
    X(int, Mix_PlayChannelTimed, -1, (int channel, Mix_Chunk* chunk, int loops, int ticks),                  \
      (channel, chunk, loops, ticks))                                                                        \
    X(int, Mix_HaltChannel, -1, (int channel), (channel))                                                    \
    X(void, Mix_Pause, void(), (int channel), (channel))                                                     \
    X(void, Mix_Resume, void(), (int channel), (channel))                                                    \
    X(int, Mix_Paused, 0, (int channel), (channel))                                                          \
    X(int, Mix_Playing, 0, (int channel), (channel))                                                         \
    X(int, Mix_Volume, -1, (int channel, int volume), (channel, volume))                                     \
    X(int, Mix_QuerySpec, 0, (int* frequency, Uint16* format, int* channels), (frequency, format, channels)) \
    X(Mix_Chunk*, Mix_QuickLoad_RAW, nullptr, (Uint8 * mem, Uint32 len), (mem, len))                         \
    X(int, Mix_RegisterEffect, 0, (int chan, Mix_EffectFunc_t f, Mix_EffectDone_t d, void* arg),             \
      (chan, f, d, arg))

struct Mixer {
    RT_MIXER_FUNCTIONS(RT_LIBRARY_MEMBER)
};

// A missing library is the reason SDL gives for the failed call.
const Mixer* table() {
    // Built once, at the first call; later calls reuse it with its table or its error.
    static const rt::LoadedLibrary<Mixer> loaded(
        {"libSDL2_mixer-2.0.so.0"}, [](Mixer& table, const rt::SharedLibrary& library, std::string& error) {
            RT_MIXER_FUNCTIONS(RT_LIBRARY_BIND)
            return true;
        });
    // Repeated at each failed call, because another SDL error may have replaced the text since. If
    // SDL2 itself is missing too, this has no effect and SDL_GetError reports SDL2's own loading
    // error.
    if (!loaded.get()) SDL_SetError("%s", loaded.error().c_str());
    return loaded.get();
}

}  // namespace

// Has to follow table(), which the forwarders call, and stand outside the unnamed namespace to
// define the global functions.
RT_MIXER_FUNCTIONS(RT_LIBRARY_FORWARD)

#endif
