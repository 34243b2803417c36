// VideoPlayer: plays a video file, or a clip from assets/videos/, into its target texture at the
// video's own frame rate (on real time, so a paused game does not freeze it). Prepare opens the file;
// the prepared, end and error events reach their listeners in the player's own frame hook, so a
// listener may prepare or play again. Headless runs decode every frame too.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/describe.h"
#include "platform/ui.h"
#include "platform/video_decoder.h"

namespace rt {

// A video among the assets, by name: assets/videos/NAME.mp4.
struct VideoClip {
    std::string name;
    bool empty() const { return name.empty(); }
};

template <>
struct ValueTraits<VideoClip> {
    static constexpr ValueKind kind = ValueKind::String;
    static Value get(const VideoClip& c) { return c.name; }
    static bool set(VideoClip& c, const Value& v) {
        return v.kind() == ValueKind::String ? (c.name = v.asString(), true) : false;
    }
};

enum class VideoSource { Url, Clip };

class VideoPlayer final : public Component {
    RT_CLASS(VideoPlayer)
public:
    static void describe(Describer<VideoPlayer>& d);
    using Listener = std::function<void(VideoPlayer&)>;

    VideoPlayer();

    VideoSource source = VideoSource::Url;
    std::string url;  // a file in this device's file system
    VideoClip clip;
    // At the end the video starts again by itself; otherwise it stops there and says so.
    bool isLooping = false;
    VideoLimits limits;
    // What the player draws into; an image shows it by holding it as its sprite's texture.
    std::shared_ptr<Texture> targetTexture;

    std::vector<Listener> prepareCompleted;
    std::vector<Listener> loopPointReached;
    std::vector<Listener> errorReceived;

    void Prepare();
    void Play();
    void Stop();

    bool isPrepared() const { return decoder_.isOpen(); }
    bool isPlaying() const { return playing_; }
    // Frames shown since it was prepared (or started again), and how often it has reached its end.
    int frame() const { return frame_; }
    int loops() const { return loops_; }
    int width() const { return decoder_.width(); }
    int height() const { return decoder_.height(); }

    void update() override;

private:
    std::string sourcePath() const;
    void fail(const std::string& why);
    void notify(std::vector<Listener>& listeners);
    // Shows the frames that are due by now; false when the video ended or broke.
    bool advance();

    VideoDecoder decoder_;
    bool playing_ = false;
    bool preparedPending_ = false;
    bool errorPending_ = false;
    bool frameWaiting_ = false;  // decoded, not yet due
    double clock_ = 0;
    double frameTime_ = 0;
    int frame_ = 0;
    int loops_ = 0;
};

}  // namespace rt
