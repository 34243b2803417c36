// The page around the browser build, as the game's back ends ask it between frames (page.js beside
// this file keeps the browser's side; web/shell.js, the page's script, feeds it).
#pragma once

#include <optional>

#include "platform/device.h"

namespace rt::browser {

// Gives the browser its turn until its next animation frame: the game's frames follow the page's.
void waitForNextFrame();

// Presses of the browser's back since the last call (the page keeps a history entry to catch them).
int takeBackPresses();
// The WebGL context came back since the last call, after the browser took it away: emscripten's
// record of the objects it held is forgotten by then, and its extensions are on again.
bool takeContextRestored();
bool contextLost();

// The page's CSS safe-area insets (env(safe-area-inset-*)) in the canvas's pixels.
SafeArea safeArea();
// How far the device is turned like a steering wheel, where the browser gives its orientation.
std::optional<float> tilt();
// The platform the browser runs on, from its user agent: phones by name, anything else the desktop's.
std::optional<Platform> phonePlatform();

// A frame's times in ms, kept by the page (the last few thousand) for the benchmark to read.
void recordFrame(double gameMs, double wholeMs);

// Copies the data folder into the browser's storage (IndexedDB), where a reload finds it.
void saveDataFolder();

// Ends the program with its exit code, which the page hears. A return from main() ends nothing in a
// page: main() ends long after the browser's call of it returned, as it waits for the browser.
[[noreturn]] void exitPage(int code);

}  // namespace rt::browser
