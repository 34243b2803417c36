// A label as it reads after each frame, for tests of text that changes over time (typewriters).
#pragma once

#include <string>
#include <vector>

#include "platform/ui.h"
#include "platform/world.h"

namespace test_support {

// Plays `frames` frames of 1/60 s and returns the label's text after each.
inline std::vector<std::string> textEachFrame(rt::World& world, const rt::Text& label, int frames) {
    std::vector<std::string> seen;
    for (int i = 0; i < frames; ++i) {
        world.tick(1.0f / 60);
        seen.push_back(label.text);
    }
    return seen;
}

}  // namespace test_support
