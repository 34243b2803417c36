/*
 * Writes a live play out as scenario script text, piece by piece, to a sink. Observers on the
 * world's input and application turn each change into a script line and queue it in `pending_`.
 * `framePlayed`, called after each frame, flushes that queue under a frame number, with the header
 * and the scene start written at frame 1. `finish` closes the script with a digest of where the
 * objects ended up. The world must outlive the recorder, whose destructor still reaches into it.
 */
#include "platform/scenario/recorder.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/ads/ad_networks.h"
#include "platform/driver.h"
#include "platform/prefs.h"
#include "platform/scenario/positions.h"
#include "platform/scenario/words.h"
#include "platform/world.h"

namespace rt::scenario {

namespace {

// A script reads a number as a double and keeps it as a float: the shortest text that comes back as
// the same float, bit for bit.
std::string number(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    std::string text(buf, end);
    // The text is read back the way a script reads it, through a double, because the shortest form
    // is only promised to survive a direct read as a float. If it does not come back equal, nine
    // significant digits are used, which are enough for any finite float.
    if (ec == std::errc() && static_cast<float>(std::strtod(text.c_str(), nullptr)) == v) return text;
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

bool oneLine(std::string_view text) {
    return text.find_first_of("\r\n") == std::string_view::npos;
}

// A key as a word when it is one, in quotes otherwise.
std::string keyWord(const std::string& key) {
    // An empty key is quoted as well, or it would vanish from the line. `best_2` stays bare, while
    // a key with a space in it gets quotes.
    bool plain = !key.empty() && key.find_first_not_of(
                                     "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                     "0123456789_.-") == std::string::npos;
    return plain ? key : quote(key);
}

// Gives exactly one line per stored entry. What a `set` line cannot carry becomes a `#` line, so
// the loss shows in the script; a key with a line break is not even named there, as it would split
// that line too.
std::string setLine(const std::string& key, const Value& value) {
    if (!oneLine(key)) return "# a stored key with a line break in its name is left out";
    switch (value.kind()) {
        case ValueKind::Int:
            return "set int " + keyWord(key) + " " + std::to_string(value.asInt());
        case ValueKind::Float:
            if (!std::isfinite(value.asFloat())) return "# left out: " + keyWord(key) + " holds no number";
            return "set float " + keyWord(key) + " " + number(value.asFloat());
        case ValueKind::String:
            if (!oneLine(value.asString())) return "# left out: " + keyWord(key) + " holds a line break";
            return "set string " + keyWord(key) + " " + quote(value.asString());
        default:
            return "# left out: " + keyWord(key) + " holds a value of no stored kind";
    }
}

// Starts with a space because callers append it straight to the command's name. Finger 2 at 10.5,
// 20 gives " 10.5 20 finger 2"; the mouse's finger goes unnamed, since the pointer commands fall
// back to finger 0.
std::string at(int finger, Vec2 p) {
    std::string line = " " + number(p.x) + " " + number(p.y);
    return finger == Input::kMouse ? line : line + " finger " + std::to_string(finger);
}

std::string inputLine(const InputChange& c) {
    using Kind = InputChange::Kind;
    switch (c.kind) {
        case Kind::KeyDown:
            return "key-down " + std::string(keyName(c.key));
        case Kind::KeyUp:
            return "key-up " + std::string(keyName(c.key));
        case Kind::FingerDown:
            return "finger-down" + at(c.finger, c.position);
        case Kind::FingerMove:
            return "finger-move" + at(c.finger, c.position);
        case Kind::FingerUp:
            return "finger-up" + at(c.finger, c.position);
        case Kind::SteerAxis:
            return "steer " + number(c.value);
        case Kind::Tilt:
            return "tilt " + number(c.value);
    }
    // Reached only by a value outside the enumeration, as every case above returns.
    return {};
}

const char* lifeLine(Application::Change c) {
    switch (c) {
        case Application::Change::Background:
            return "background";
        case Application::Change::Foreground:
            return "foreground";
        case Application::Change::LowMemory:
            return "low-memory";
    }
    return "";
}

std::string lines(const std::vector<std::string>& list) {
    std::string out;
    for (const std::string& l : list) out += l + "\n";
    return out;
}

}  // namespace

Recorder::Recorder(World& world, Start start, Sink sink)
    : world_(world), start_(std::move(start)), sink_(std::move(sink)) {
    // The stored keys are turned into lines now, before the play can change them, because the
    // header is not written until the first frame.
    for (const auto& [key, value] : world.prefs().entries()) stored_.push_back(setLine(key, value));
    // Both observers capture `this`, so the recorder must stay at one address while they are set.
    world.input().setObserver([this](const InputChange& c) { pending_.push_back(inputLine(c)); });
    world.application().setObserver([this](Application::Change c) { pending_.emplace_back(lifeLine(c)); });
}

Recorder::~Recorder() {
    // Without this the world would go on calling observers that point to a destroyed recorder.
    world_.input().setObserver(nullptr);
    world_.application().setObserver(nullptr);
}

// Uses the remembered screen size, so callers must set `screenWidth_` and `screenHeight_` first.
// Margins equal to the default are not written.
std::string Recorder::header() const {
    std::string text =
        "# A play recorded at the window. Replay it with\n#   " + start_.replay +
        "\n# in a new data folder: it starts from the stored keys below, not from that folder's own.\n";
    text += "seed " + std::to_string(start_.seed) + "\n";
    text += "screen " + std::to_string(screenWidth_) + " " + std::to_string(screenHeight_) + "\n";
    if (const SafeArea& m = world_.device().safeArea(); m != SafeArea{})
        text += "safe-area " + std::to_string(m.left) + " " + std::to_string(m.top) + " " +
                std::to_string(m.right) + " " + std::to_string(m.bottom) + "\n";
    if (world_.ads().sandbox().settings().playerCloses) text += "ad-close player\n";
    return text + lines(stored_);
}

void Recorder::framePlayed(uint64_t frame) {
    const Device& device = world_.device();
    // Compared before the next line overwrites the remembered size. At frame 1 the result goes
    // unused, since the header already states the size.
    bool resized = device.screenWidth() != screenWidth_ || device.screenHeight() != screenHeight_;
    screenWidth_ = device.screenWidth(), screenHeight_ = device.screenHeight();
    std::string text;
    if (frame == 1) {
        // What arrived before the first frame waits in the input for it, as `start` plays it.
        text = header() + lines(pending_) + "start " + quote(start_.scene) + "\n" + "expect scene " +
               quote(world_.scenes().current()) + "\n";
    } else {
        // The frame that has just played saw the screen's new size from its start.
        if (resized)
            pending_.push_back("screen " + std::to_string(screenWidth_) + " " +
                               std::to_string(screenHeight_));
        // Changes queued since the last call came after frame - 1 had played: a key pressed ahead
        // of frame 5 is written below "frame 4". A frame with nothing queued writes nothing.
        if (!pending_.empty()) text = "frame " + std::to_string(frame - 1) + "\n" + lines(pending_);
    }
    pending_.clear();
    if (!text.empty()) sink_(text);
}

void Recorder::finish(uint64_t frames) {
    // Input still queued here arrived after the last frame, so no frame has seen it and it is
    // dropped.
    pending_.clear();
    if (frames == 0) {
        // With no frame played, `framePlayed` has not taken the screen size, and the header needs
        // it.
        screenWidth_ = world_.device().screenWidth(), screenHeight_ = world_.device().screenHeight();
        sink_(header() + "# The window closed before the first frame: there is no play to replay.\n");
        return;
    }
    // The digest is taken at this moment, so the world must still hold its objects as the last
    // frame left them.
    sink_("frame " + std::to_string(frames) + "\nexpect positions " + digestText(positionDigest(world_)) +
          "\n");
}

}  // namespace rt::scenario
