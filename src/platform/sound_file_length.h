// How long a sound file plays, read from its headers without decoding it: silent runs keep a
// source "playing" for that long. PCM WAV and Ogg Vorbis, the two kinds the game ships.
#pragma once

#include <string>

namespace rt {

// Seconds, or a negative value when the file is missing or of neither kind.
float soundFileLength(const std::string& path);

}  // namespace rt
