// Writes a play as a scenario script while it is played (docs/scenarios.md, "Recording a play"): the
// seed, the screen and the stored keys it starts from, then every key, finger, stick and tilt, and every
// move of the app to the background and back, at the frame that saw it, and at the end a check of where
// every object is. A headless run of the script plays it again to the same place, frame for frame, as
// long as the play ran one fixed step a frame.
//
//     rt::scenario::Recorder recorder(world, {seed, "Startup", "game --script F"}, [&](auto text) { … });
//     driver.setFrameObserver([&] { recorder.framePlayed(driver.frames()); });
//     … play …
//     recorder.finish(driver.frames());
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {
class World;
}

namespace rt::scenario {

class Recorder {
public:
    struct Start {
        uint64_t seed = 1;
        std::string scene;   // the scene the play starts at, as `start` names it
        std::string replay;  // the command line that replays the file, for its first comment
    };
    // Receives the script's text, a few lines at a time, as each frame has been played.
    using Sink = std::function<void(std::string_view text)>;

    // Reads the stored keys now, before the first frame, and listens to the world's input and the app's
    // life until it goes.
    Recorder(World& world, Start start, Sink sink);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // After each frame the play runs, `frame` being how many it has run: writes what arrived before it.
    void framePlayed(uint64_t frame);
    // The play ended after `frames`: the script plays on to there and checks where everything is. What
    // arrived after the last frame never reached the game, and is left out.
    void finish(uint64_t frames);

private:
    std::string header() const;

    World& world_;
    Start start_;
    Sink sink_;
    std::vector<std::string> stored_;   // `set` lines, or comments for what a line cannot hold
    std::vector<std::string> pending_;  // what arrived since the last frame
    int screenWidth_ = 0, screenHeight_ = 0;
};

}  // namespace rt::scenario
