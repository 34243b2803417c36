// The device around the game: vibration, network reachability, platform, the app's identifier,
// opening addresses, quitting, short notices, screen and display size, screen sleep. The headless
// front end keeps everything as state that tests read; the window plugs in real openers.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Log;

enum class Reachability { NotReachable, ViaCarrier, ViaLocalArea };

// Pixels at each edge of the screen that a notch, rounded corners or the system's bars may cover.
struct SafeArea {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const SafeArea&, const SafeArea&) = default;
};
enum class Platform { Linux, Windows, MacOS, Android, IPhone };

std::string_view platformName(Platform p);
bool parsePlatform(std::string_view name, Platform& out);

class Device {
public:
    static constexpr int kNeverSleep = -1;

    explicit Device(Log& log) : log_(log) {}

    void vibrate() { ++vibrations_; }
    int vibrations() const { return vibrations_; }

    Reachability reachability() const { return reachability_; }
    void setReachability(Reachability r) { reachability_ = r; }
    bool online() const { return reachability_ != Reachability::NotReachable; }

    Platform platform() const { return platform_; }
    void setPlatform(Platform p) { platform_ = p; }
    const std::string& appIdentifier() const { return appIdentifier_; }
    void setAppIdentifier(std::string id) { appIdentifier_ = std::move(id); }

    // Only http, https and store links are opened; anything else is refused with an error in the log.
    // The address is recorded either way for tests ("opened").
    bool openUrl(std::string_view url);
    const std::vector<std::string>& openedUrls() const { return opened_; }
    // The real opener (the window's: xdg-open without a shell). Headless runs have none.
    void setUrlOpener(std::function<bool(const std::string&)> opener) { opener_ = std::move(opener); }

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // The short on-screen notice; the window shows it as a toast for about two seconds.
    void showNotice(std::string_view text);
    const std::vector<std::string>& notices() const { return notices_; }

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void setScreenSize(int w, int h) { screenWidth_ = w, screenHeight_ = h; }
    int displayWidth() const { return displayWidth_; }
    int displayHeight() const { return displayHeight_; }
    void setDisplaySize(int w, int h) { displayWidth_ = w, displayHeight_ = h; }
    // The margins the UI keeps clear. SDL2 does not report them, so they are a setting (a phone's port
    // reads the system's insets); none by default.
    const SafeArea& safeArea() const { return safeArea_; }
    void setSafeArea(SafeArea margins) { safeArea_ = margins; }

    int sleepTimeout() const { return sleepTimeout_; }
    void setSleepTimeout(int t) { sleepTimeout_ = t; }

private:
    Log& log_;
    int vibrations_ = 0;
    Reachability reachability_ = Reachability::ViaLocalArea;
    Platform platform_ = Platform::Linux;
    std::string appIdentifier_ = "com.example.app";
    std::vector<std::string> opened_;
    std::function<bool(const std::string&)> opener_;
    bool quitRequested_ = false;
    std::vector<std::string> notices_;
    int screenWidth_ = 1280, screenHeight_ = 720;
    int displayWidth_ = 1920, displayHeight_ = 1080;
    SafeArea safeArea_;
    int sleepTimeout_ = 0;
};

// Safe pieces for building addresses from stored or downloaded text.
std::string percentEncode(std::string_view text);
bool isOpenableUrl(std::string_view url);

}  // namespace rt
