// SDL2 itself, opened at the first window, sound or picture (platform/libraries/shared_library.h says
// why): with it come the X11, Wayland, PulseAudio and ALSA libraries, which a headless run never needs.
// SDL2_mixer, SDL2_image and SDL2_ttf, opened later, find this same library already loaded.
#ifndef RT_LINKED_LIBRARIES

#include <SDL.h>

#include <cstdarg>
#include <cstdio>

#include "platform/libraries/shared_library.h"

namespace {

// Forwards the SDL2 calls listed here to a library opened by the first of them. Three lists, for
// the core, for windows and OpenGL, and for input devices, share one table, so they are bound
// together and are available or missing together. Each forwarder goes through table() to loaded()
// and gives the entry's third value when there is no library. SDL_GetError and SDL_SetError are
// written by hand, and the image, mixer and font forwarders report their own loading errors
// through SDL_SetError.
#define RT_SDL_CORE_FUNCTIONS(X)                                                              \
    X(int, SDL_InitSubSystem, -1, (Uint32 flags), (flags))                                    \
    X(void, SDL_QuitSubSystem, void(), (Uint32 flags), (flags))                               \
    X(SDL_bool, SDL_SetHint, SDL_FALSE, (const char* name, const char* value), (name, value)) \
    X(void, SDL_free, void(), (void* mem), (mem))                                             \
    X(int, SDL_PollEvent, 0, (SDL_Event * event), (event))                                    \
    X(int, SDL_WaitEventTimeout, 0, (SDL_Event * event, int timeout), (event, timeout))       \
    X(int, SDL_PushEvent, -1, (SDL_Event * event), (event))                                   \
    X(const char*, SDL_GetKeyName, "", (SDL_Keycode key), (key))                              \
    X(SDL_RWops*, SDL_RWFromFP, nullptr, (FILE * fp, SDL_bool autoclose), (fp, autoclose))    \
    X(SDL_RWops*, SDL_RWFromConstMem, nullptr, (const void* mem, int size), (mem, size))      \
    X(int, SDL_RWclose, -1, (SDL_RWops * context), (context))                                 \
    X(SDL_Surface*, SDL_CreateRGBSurfaceWithFormatFrom, nullptr,                              \
      (void* pixels, int width, int height, int depth, int pitch, Uint32 format),             \
      (pixels, width, height, depth, pitch, format))                                          \
    X(SDL_Surface*, SDL_ConvertSurfaceFormat, nullptr,                                        \
      (SDL_Surface * src, Uint32 pixel_format, Uint32 flags), (src, pixel_format, flags))     \
    X(void, SDL_FreeSurface, void(), (SDL_Surface * surface), (surface))
// The failure values follow SDL's own: null for a window or context, -1 for the calls that return
// a status. The functions that give sizes through pointers return nothing, so without the library
// a caller's variables keep what they held before the call.
#define RT_SDL_WINDOW_FUNCTIONS(X)                                                                           \
    X(SDL_DisplayOrientation, SDL_GetDisplayOrientation, SDL_ORIENTATION_UNKNOWN, (int displayIndex),        \
      (displayIndex))                                                                                        \
    X(int, SDL_GetDesktopDisplayMode, -1, (int displayIndex, SDL_DisplayMode* mode), (displayIndex, mode))   \
    X(int, SDL_GetWindowDisplayIndex, -1, (SDL_Window * window), (window))                                   \
    X(SDL_Window*, SDL_CreateWindow, nullptr, (const char* title, int x, int y, int w, int h, Uint32 flags), \
      (title, x, y, w, h, flags))                                                                            \
    X(void, SDL_SetWindowSize, void(), (SDL_Window * window, int w, int h), (window, w, h))                  \
    X(void, SDL_GetWindowSize, void(), (SDL_Window * window, int* w, int* h), (window, w, h))                \
    X(int, SDL_SetWindowFullscreen, -1, (SDL_Window * window, Uint32 flags), (window, flags))                \
    X(void, SDL_DestroyWindow, void(), (SDL_Window * window), (window))                                      \
    X(void*, SDL_GL_GetProcAddress, nullptr, (const char* proc), (proc))                                     \
    X(void, SDL_GL_ResetAttributes, void(), (void), ())                                                      \
    X(int, SDL_GL_SetAttribute, -1, (SDL_GLattr attr, int value), (attr, value))                             \
    X(SDL_GLContext, SDL_GL_CreateContext, nullptr, (SDL_Window * window), (window))                         \
    X(int, SDL_GL_MakeCurrent, -1, (SDL_Window * window, SDL_GLContext context), (window, context))          \
    X(SDL_GLContext, SDL_GL_GetCurrentContext, nullptr, (void), ())                                          \
    X(void, SDL_GL_GetDrawableSize, void(), (SDL_Window * window, int* w, int* h), (window, w, h))           \
    X(int, SDL_GL_SetSwapInterval, -1, (int interval), (interval))                                           \
    X(void, SDL_GL_SwapWindow, void(), (SDL_Window * window), (window))                                      \
    X(void, SDL_GL_DeleteContext, void(), (SDL_GLContext context), (context))
// The counts are chosen so that a loop over devices does not run: SDL_NumJoysticks gives -1, SDL's
// error result, and SDL_NumSensors gives 0. An instance id of -1 is the one SDL uses for an
// invalid joystick.
#define RT_SDL_DEVICE_FUNCTIONS(X)                                                                     \
    X(int, SDL_NumJoysticks, -1, (void), ())                                                           \
    X(SDL_bool, SDL_IsGameController, SDL_FALSE, (int joystick_index), (joystick_index))               \
    X(SDL_GameController*, SDL_GameControllerOpen, nullptr, (int joystick_index), (joystick_index))    \
    X(SDL_Joystick*, SDL_GameControllerGetJoystick, nullptr, (SDL_GameController * gamecontroller),    \
      (gamecontroller))                                                                                \
    X(void, SDL_GameControllerClose, void(), (SDL_GameController * gamecontroller), (gamecontroller))  \
    X(SDL_JoystickID, SDL_JoystickInstanceID, -1, (SDL_Joystick * joystick), (joystick))               \
    X(SDL_JoystickID, SDL_JoystickGetDeviceInstanceID, -1, (int device_index), (device_index))         \
    X(SDL_Joystick*, SDL_JoystickFromInstanceID, nullptr, (SDL_JoystickID instance_id), (instance_id)) \
    X(int, SDL_JoystickAttachVirtual, -1, (SDL_JoystickType type, int naxes, int nbuttons, int nhats), \
      (type, naxes, nbuttons, nhats))                                                                  \
    X(int, SDL_JoystickDetachVirtual, -1, (int device_index), (device_index))                          \
    X(int, SDL_JoystickSetVirtualAxis, -1, (SDL_Joystick * joystick, int axis, Sint16 value),          \
      (joystick, axis, value))                                                                         \
    X(int, SDL_JoystickSetVirtualButton, -1, (SDL_Joystick * joystick, int button, Uint8 value),       \
      (joystick, button, value))                                                                       \
    X(void, SDL_JoystickUpdate, void(), (void), ())                                                    \
    X(int, SDL_NumSensors, 0, (void), ())                                                              \
    X(SDL_SensorType, SDL_SensorGetDeviceType, SDL_SENSOR_INVALID, (int device_index), (device_index)) \
    X(SDL_Sensor*, SDL_SensorOpen, nullptr, (int device_index), (device_index))                        \
    X(int, SDL_SensorGetData, -1, (SDL_Sensor * sensor, float* data, int num_values),                  \
      (sensor, data, num_values))                                                                      \
    X(void, SDL_SensorClose, void(), (SDL_Sensor * sensor), (sensor))

// The function pointers of all three lists, plus the two functions whose forwarders are written by
// hand.
struct Sdl {
    RT_SDL_CORE_FUNCTIONS(RT_LIBRARY_MEMBER)
    RT_SDL_WINDOW_FUNCTIONS(RT_LIBRARY_MEMBER)
    RT_SDL_DEVICE_FUNCTIONS(RT_LIBRARY_MEMBER)
    decltype(&::SDL_GetError) SDL_GetError = nullptr;
    // Outside the lists because it takes variable arguments, which a generated forwarder with a
    // fixed argument list could not pass on.
    decltype(&::SDL_SetError) SDL_SetError = nullptr;
};

// Gives the whole library object, not just the table, because SDL_GetError also needs the text of
// a loading failure.
const rt::LoadedLibrary<Sdl>& loaded() {
    // Built once, at the first call, and shared by every forwarder here. The name carries the
    // number of SDL2's binary interface, which is the file a system has without the development
    // package.
    static const rt::LoadedLibrary<Sdl> sdl(
        {"libSDL2-2.0.so.0"}, [](Sdl& table, const rt::SharedLibrary& library, std::string& error) {
            // A new list has to be added in three places: among the members, in these bindings and
            // in the forwarders below. The macro gets only the entry and uses the lambda's
            // parameters by name.
            RT_SDL_CORE_FUNCTIONS(RT_LIBRARY_BIND)
            RT_SDL_WINDOW_FUNCTIONS(RT_LIBRARY_BIND)
            RT_SDL_DEVICE_FUNCTIONS(RT_LIBRARY_BIND)
            RT_LIBRARY_BIND(, SDL_GetError, , , )
            RT_LIBRARY_BIND(, SDL_SetError, , , )
            return true;
        });
    return sdl;
}

// Null when the library could not be loaded; the forwarders then fall back to the value in their
// entry.
const Sdl* table() {
    return loaded().get();
}

}  // namespace

// These expand at global scope, outside the unnamed namespace, because they define the very
// functions SDL.h declares.
RT_SDL_CORE_FUNCTIONS(RT_LIBRARY_FORWARD)
RT_SDL_WINDOW_FUNCTIONS(RT_LIBRARY_FORWARD)
RT_SDL_DEVICE_FUNCTIONS(RT_LIBRARY_FORWARD)

// The reason of the last failure, also when it is that SDL2 could not be loaded.
extern "C" const char* SDL_GetError(void) {
    // Asking for the error counts as a use too: if this is the first SDL call, it opens the
    // library.
    const Sdl* t = table();
    // Without SDL2 the loading error is the answer each time, whatever SDL_SetError was given
    // before.
    return t ? t->SDL_GetError() : loaded().error().c_str();
}

// Formatted here: a variable argument list cannot be handed on as it came.
extern "C" int SDL_SetError(const char* fmt, ...) {
    // A longer message is cut to 1023 characters and the terminator.
    char text[1024];
    va_list values;
    va_start(values, fmt);
    // Formatting comes before the library is looked up, so the argument list is finished with on
    // both paths.
    std::vsnprintf(text, sizeof text, fmt, values);
    va_end(values);
    const Sdl* t = table();
    // The text goes through "%s" because it is already formatted: a message such as "100% full"
    // would otherwise have its percent sign read as a new conversion. The result is -1 either way,
    // as SDL_SetError itself returns, so callers can write `return SDL_SetError(...)`. Without
    // SDL2 the text is dropped, and SDL_GetError gives the loading error instead.
    return t ? t->SDL_SetError("%s", text) : -1;
}

#endif
