// A sound source that waits to be played, for tests that start and watch sounds themselves.
#pragma once

#include "platform/audio.h"
#include "platform/scene_object.h"
#include "platform/world.h"

namespace test_support {

inline rt::AudioSource& quietSource(rt::World& world, const char* clip, bool loop) {
    auto& s = world.createObject(clip).addComponent<rt::AudioSource>();
    s.playOnAwake = false;
    s.loop = loop;
    s.clip = world.audio().clip(clip);
    return s;
}

}  // namespace test_support
