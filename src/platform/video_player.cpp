/*
 * Plays a video by pumping its decoder from the component's frame hook. Prepare opens the file at
 * once, but success and failure only set flags, which the next update turns into events before it
 * touches any frame. Each update then shows the frames due by clock_ and afterwards adds the real
 * time passed. A frame decoded too early stays in the decoder until the clock reaches it. Both the
 * end and a failure make advance return false; update tells them apart by whether the decoder is
 * still open.
 */
#include "platform/video_player.h"

#include "platform/world.h"

namespace rt {

namespace {
// A frame hook catches up on at most this many frames; a long stall skips ahead instead.
constexpr int kMostFramesPerUpdate = 4;
}  // namespace

void VideoPlayer::describe(Describer<VideoPlayer>& d) {
    d.base<Component>()
        .field("source", &VideoPlayer::source)
        .field("url", &VideoPlayer::url)
        .field("clip", &VideoPlayer::clip)
        .field("isLooping", &VideoPlayer::isLooping)
        .property("isPrepared", &VideoPlayer::isPrepared)
        .property("isPlaying", &VideoPlayer::isPlaying)
        .property("frame", &VideoPlayer::frame)
        .property("loops", &VideoPlayer::loops)
        .property("width", &VideoPlayer::width)
        .property("height", &VideoPlayer::height)
        .method("Prepare", &VideoPlayer::Prepare)
        .method("Play", &VideoPlayer::Play)
        .method("Stop", &VideoPlayer::Stop);
}

VideoPlayer::VideoPlayer() : targetTexture(std::make_shared<Texture>()) {
    // Black until the first frame arrives.
    targetTexture->width = targetTexture->height = 1;
    targetTexture->rgba = {0, 0, 0, 255};
    targetTexture->source = "video";
}

std::string VideoPlayer::sourcePath() const {
    // An empty clip must give an empty path, which Prepare reports; otherwise the path would end
    // in "/videos/.mp4".
    if (source == VideoSource::Clip)
        return clip.empty() ? std::string() : world().assetDir() + "/videos/" + clip.name + ".mp4";
    return url;
}

void VideoPlayer::Prepare() {
    // While a file is open, a changed source, url or clip waits for Stop or for the next loop,
    // which asks sourcePath again.
    if (decoder_.isOpen()) return;
    std::string path = sourcePath();
    std::string error;
    if (path.empty()) {
        fail("there is no video to play");
        return;
    }
    if (!decoder_.open(path, limits, error)) {
        fail(path + ": " + error);
        return;
    }
    targetTexture->source = path;
    clock_ = 0;
    frame_ = 0;
    frameWaiting_ = false;
    preparedPending_ = true;
}

void VideoPlayer::Play() {
    if (!decoder_.isOpen()) Prepare();
    if (decoder_.isOpen()) playing_ = true;
}

void VideoPlayer::Stop() {
    decoder_.close();
    playing_ = false;
    preparedPending_ = false;
    frameWaiting_ = false;
    clock_ = 0;
}

void VideoPlayer::fail(const std::string& why) {
    log().error("VideoPlayer on \"" + object().path() + "\" cannot play " + why);
    decoder_.close();
    playing_ = false;
    errorPending_ = true;
}

void VideoPlayer::notify(std::vector<Listener>& listeners) {
    // A listener may add listeners; those hear the next event.
    std::vector<Listener> now = listeners;
    for (Listener& l : now) world().guarded(*this, "VideoPlayer event", [&] { l(*this); });
}

bool VideoPlayer::advance() {
    // At 25 frames a second with clock_ at 0.1 and the 0.04 frame waiting, this shows 0.04 and
    // 0.08, then keeps 0.12 for later. Had clock_ been 2.0, it would show 0.04 to 0.16 and set the
    // clock back to 0.16.
    for (int shown = 0; shown < kMostFramesPerUpdate; ++shown) {
        if (!frameWaiting_) {
            std::string error;
            VideoDecoder::Next next = decoder_.next(frameTime_, error);
            if (next == VideoDecoder::Next::Error) {
                fail(sourcePath() + ": " + error);
                return false;
            }
            if (next == VideoDecoder::Next::End) return false;
            frameWaiting_ = true;
        }
        // The clock is a sum of small steps, so the margin keeps rounding from delaying a due
        // frame by a whole update.
        if (frameTime_ > clock_ + 1e-6) return true;
        decoder_.copyFrame(*targetTexture);
        frameWaiting_ = false;
        ++frame_;
    }
    // Behind by more than the hook catches up on: the clock jumps to the frame on screen.
    clock_ = frameTime_;
    return true;
}

void VideoPlayer::update() {
    if (errorPending_) {
        // Cleared before the listeners run, so a Prepare that fails inside one sets it again for
        // the next update.
        errorPending_ = false;
        notify(errorReceived);
    }
    if (preparedPending_) {
        preparedPending_ = false;
        notify(prepareCompleted);
    }
    if (!playing_ || !decoder_.isOpen()) return;
    if (advance()) {
        clock_ += world().clock().unscaledDeltaTime();
        return;
    }
    if (!decoder_.isOpen()) return;  // broke; the error is reported at the next hook
    if (isLooping) {
        decoder_.close();
        std::string path = sourcePath(), error;
        if (!decoder_.open(path, limits, error)) return fail(path + ": " + error);
        clock_ = 0;
        frame_ = 0;
        ++loops_;
        return;
    }
    // Cleared before the listeners run, so a Play called by one of them is not undone.
    playing_ = false;
    ++loops_;
    notify(loopPointReached);
}

}  // namespace rt
