/*
 * Draws smooth-edged shapes into a pixel buffer and turns the result into a texture. Each shape
 * supplies its bounds and a function giving the signed distance to its edge, negative inside; one
 * shared loop turns that distance into coverage and blends the colour over what is already there.
 * Later shapes therefore cover earlier ones. Coordinates are in pixels, with y growing downwards.
 */
#include "content/painting.h"

#include <algorithm>
#include <cmath>

namespace content {

using rt::Color;
using rt::Rect;
using rt::Vec2;

namespace {

float length(Vec2 v) {
    return std::hypot(v.x, v.y);
}

// Projects p onto the line and clamps to the ends. From (0, 0) to (10, 0), the point (13, 4)
// clamps to the end and gives 5. If both ends coincide, it is the distance to that point.
float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a, ap = p - a;
    float span = ab.x * ab.x + ab.y * ab.y;
    float t = span > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / span, 0.0f, 1.0f) : 0.0f;
    return length(p - (a + ab * t));
}

Rect around(Vec2 centre, float radius) {
    return {centre.x - radius, centre.y - radius, 2 * radius, 2 * radius};
}

}  // namespace

// Sizes below one are raised to one, so there is at least one pixel; the painting starts fully
// transparent.
Painting::Painting(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color::clear()) {}

// Ordinary "over" blending with colours not multiplied by alpha. The caller must keep x and y
// inside the painting.
void Painting::blend(int x, int y, Color c, float amount) {
    Color& d = pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    float a = c.a * amount;
    float out = a + d.a * (1 - a);
    // Nothing visible results, and dividing by zero is avoided. Dividing by the new alpha keeps
    // soft edges pure: half-covered white on a clear pixel stays white, at alpha 0.5.
    if (out <= 0) return;
    d = {(c.r * a + d.r * d.a * (1 - a)) / out, (c.g * a + d.g * d.a * (1 - a)) / out,
         (c.b * a + d.b * d.a * (1 - a)) / out, out};
}

template <class Distance>
void Painting::paint(Rect bounds, Color color, Distance distance) {
    // One extra pixel all round leaves room for the soft edge, then the range is clipped to the
    // painting; the upper limits are exclusive. A shape wholly outside gives an empty range.
    int x0 = std::max(0, static_cast<int>(std::floor(bounds.x)) - 1);
    int y0 = std::max(0, static_cast<int>(std::floor(bounds.y)) - 1);
    int x1 = std::min(width_, static_cast<int>(std::ceil(bounds.x + bounds.width)) + 1);
    int y1 = std::min(height_, static_cast<int>(std::ceil(bounds.y + bounds.height)) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Half a pixel of smoothing either side of the edge.
            float inside = std::clamp(0.5f - distance(Vec2{x + 0.5f, y + 0.5f}), 0.0f, 1.0f);
            if (inside > 0) blend(x, y, color, inside);
        }
}

void Painting::roundedRect(Rect r, float radius, Color color) {
    // Capped at half the shorter side, where the ends become fully round.
    radius = std::min({radius, r.width / 2, r.height / 2});
    Vec2 centre = r.center();
    Vec2 half{r.width / 2 - radius, r.height / 2 - radius};
    paint(r, color, [=](Vec2 p) {
        // Distance past the inner rectangle that remains after taking off the radius. For 100 by
        // 60 with radius 20, a point 50 right of the centre has q = (20, -10) and a result of 20 -
        // 20 = 0, just on the edge.
        Vec2 q{std::fabs(p.x - centre.x) - half.x, std::fabs(p.y - centre.y) - half.y};
        Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    });
}

void Painting::disc(Vec2 centre, float radius, Color color) {
    paint(around(centre, radius), color, [=](Vec2 p) { return length(p - centre) - radius; });
}

void Painting::ring(Vec2 centre, float inner, float outer, Color color) {
    // The band is measured from its middle line: for 88 to 118 that is 103 with 15 either side.
    float middle = (inner + outer) / 2, half = (outer - inner) / 2;
    paint(around(centre, outer), color,
          [=](Vec2 p) { return std::fabs(length(p - centre) - middle) - half; });
}

// The ends are round and reach half the width beyond a and b.
void Painting::bar(Vec2 a, Vec2 b, float width, Color color) {
    float half = width / 2;
    Rect box{std::min(a.x, b.x) - half, std::min(a.y, b.y) - half, std::fabs(b.x - a.x) + width,
             std::fabs(b.y - a.y) + width};
    paint(box, color, [=](Vec2 p) { return distanceToSegment(p, a, b) - half; });
}

void Painting::polygon(const std::vector<Vec2>& corners, Color color) {
    if (corners.size() < 3) return;
    float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    for (Vec2 c : corners)
        x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
    paint({x0, y0, x1 - x0, y1 - y0}, color, [&corners](Vec2 p) {
        float nearest = 1e9f;
        bool inside = false;
        for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            Vec2 a = corners[i], b = corners[j];
            nearest = std::min(nearest, distanceToSegment(p, a, b));
            // Counts crossings of a ray to the right; an odd number means inside, whichever way
            // the corners run. The first test also rules out level edges, so the division is never
            // by zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside ? -nearest : nearest;
    });
}

// Copies the pixels, so painting on afterwards doesn't change a texture already made. Rows go from
// the top, four bytes a pixel; 0.5 becomes 128.
std::shared_ptr<const rt::Texture> Painting::texture(const std::string& source) const {
    auto tex = std::make_shared<rt::Texture>();
    tex->width = width_;
    tex->height = height_;
    tex->source = source;
    tex->rgba.reserve(pixels_.size() * 4);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Color& c =
                pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
            for (float channel : {c.r, c.g, c.b, c.a})
                tex->rgba.push_back(static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)));
        }
    }
    return tex;
}

std::vector<Vec2> star(Vec2 centre, float radius) {
    std::vector<Vec2> corners;
    for (int i = 0; i < 10; ++i) {
        float r = i % 2 == 0 ? radius : radius * 0.42f;
        // Starts at the top, as y grows downwards, and turns 36 degrees a step, alternating tips
        // with inner corners at 0.42 of the radius.
        float angle = -rt::kPi / 2 + static_cast<float>(i) * rt::kPi / 5;
        corners.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
    }
    return corners;
}

}  // namespace content
