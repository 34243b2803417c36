/*
 * Reduces a world's object names and positions to a 64-bit hash, and converts that hash to and
 * from script text. The digest depends on the order of the objects as well as on their values.
 */
#include "platform/scenario/positions.h"

#include <charconv>
#include <cstdio>

#include "platform/scene_object.h"
#include "platform/world.h"

namespace rt::scenario {

namespace {

class Fnv1a {
public:
    void add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        // The multiplication wraps modulo 2^64, as unsigned arithmetic does.
        for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 1099511628211ull;
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

uint64_t positionDigest(const World& world) {
    Fnv1a d;
    for (const auto& o : world.objects()) {
        if (o->destroyed()) continue;
        const std::string& name = o->name();
        d.add(name.data(), name.size() + 1);  // with its end, so that "ab"+"c" is not "a"+"bc"
        Vec3 p = o->position();
        // The raw bytes of the floats are hashed, so even 0 and -0 give different digests.
        float xyz[3] = {p.x, p.y, p.z};
        d.add(xyz, sizeof xyz);
    }
    return d.value();
}

std::string digestText(uint64_t digest) {
    // Sixteen digits and the terminating zero.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(digest));
    return buf;
}

std::optional<uint64_t> parseDigest(std::string_view text) {
    uint64_t n = 0;
    if (text.empty() || text.size() > 16) return std::nullopt;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n, 16);
    // Parsing must reach the end of the text: "12g" stops at the g and "0x1f" at the x, so both
    // are refused.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
}

}  // namespace rt::scenario
