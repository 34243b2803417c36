// Pictures the game paints itself, for sprites in the 3D world and textures on the screen: rounded
// cards, discs, rings, bars and polygons, smoothed at their edges, laid over one another in order.
// Coordinates are pixels from the top-left corner, y downwards; the texture's first row is the top one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/ui.h"

namespace content {

class Painting {
public:
    Painting(int width, int height);

    void roundedRect(rt::Rect r, float radius, rt::Color color);
    void disc(rt::Vec2 centre, float radius, rt::Color color);
    void ring(rt::Vec2 centre, float inner, float outer, rt::Color color);
    // A bar of `width` from a to b, with round ends.
    void bar(rt::Vec2 a, rt::Vec2 b, float width, rt::Color color);
    // A convex or concave outline, corners in order.
    void polygon(const std::vector<rt::Vec2>& corners, rt::Color color);

    std::shared_ptr<const rt::Texture> texture(const std::string& source) const;

private:
    // Paints `color` over the pixels in `bounds`, each as much as it lies inside the shape: `distance`
    // gives a point's distance to the shape's edge in pixels, negative inside.
    template <class Distance>
    void paint(rt::Rect bounds, rt::Color color, Distance distance);
    void blend(int x, int y, rt::Color color, float amount);

    int width_, height_;
    std::vector<rt::Color> pixels_;
};

// A five-pointed star of that outer radius.
std::vector<rt::Vec2> star(rt::Vec2 centre, float radius);

}  // namespace content
