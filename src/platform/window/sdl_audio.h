// The sound card through SDL2_mixer: each playing source has a channel, read at the source's pitch
// (platform/window/pitched_voice.h); pitches, volumes, mutes and the listener's volume are applied
// every frame. A clip whose file is missing or broken is reported once,
// naming the file, and its source plays silently (its state still runs, as in headless runs).
#pragma once

#include <memory>
#include <string>

#include "platform/audio.h"

namespace rt {

class Log;

class SdlAudio : public AudioBackend {
public:
    // Opens the mixer; none, with the reason, when there is no sound device.
    static std::unique_ptr<SdlAudio> open(Log& log, std::string assetDir, std::string& error);
    // The mixer volume (0 to 128) of the source's voice, or -1 when it has none playing.
    virtual int voiceVolume(const AudioSource& source) const = 0;
    virtual int playingVoices() const = 0;
    // Voices that are playing and not held by a pause.
    virtual int audibleVoices() const = 0;
};

}  // namespace rt
