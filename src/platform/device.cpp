/*
 * Maps platforms to names and back through one table, and decides which addresses may be handed to
 * the system. Device::openUrl records the address first, then asks isOpenableUrl, and only then
 * calls the opener plugged in from outside. percentEncode makes text fit to stand inside such an
 * address.
 */
#include "platform/device.h"

#include <array>
#include <cctype>

#include "platform/log.h"

namespace rt {

namespace {
constexpr std::array<std::pair<Platform, std::string_view>, 5> kPlatformNames{{
    {Platform::Linux, "Linux"},
    {Platform::Windows, "Windows"},
    {Platform::MacOS, "MacOS"},
    {Platform::Android, "Android"},
    {Platform::IPhone, "IPhone"},
}};
}  // namespace

std::string_view platformName(Platform p) {
    for (auto& [value, name] : kPlatformNames)
        if (value == p) return name;
    return "?";
}

// The match is exact, so "linux" fails; on failure `out` keeps its old value.
bool parsePlatform(std::string_view name, Platform& out) {
    for (auto& [value, n] : kPlatformNames)
        if (n == name) return out = value, true;
    return false;
}

bool isOpenableUrl(std::string_view url) {
    for (std::string_view scheme : {"http://", "https://", "market://", "itms-apps://"})
        if (url.substr(0, scheme.size()) == scheme) {
            // No control characters or spaces: those only arrive through unencoded outside text.
            for (char c : url)
                if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
            return url.size() > scheme.size();
        }
    return false;
}

bool Device::openUrl(std::string_view url) {
    opened_.emplace_back(url);
    if (!isOpenableUrl(url)) {
        log_.error("Refused to open an address that is not a web or store link: " + std::string(url));
        return false;
    }
    // Without an opener, an accepted address counts as opened.
    if (!opener_) return true;
    if (!opener_(std::string(url))) {
        log_.error("Could not open " + std::string(url));
        return false;
    }
    return true;
}

void Device::showNotice(std::string_view text) {
    notices_.emplace_back(text);
    log_.info("Notice: " + std::string(text));
}

std::string percentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The bytes are taken as unsigned because isalnum and the kHex index must not get negative
    // values. A space (0x20) becomes "%20".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace rt
