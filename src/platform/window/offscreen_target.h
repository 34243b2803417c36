// An off-screen image to draw into and read as a texture afterwards: a colour image with mipmaps and a
// depth buffer of its own, made again when its size changes.
#pragma once

#include "platform/window/gl.h"

namespace rt {

class OffscreenTarget {
public:
    OffscreenTarget() = default;
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;
    ~OffscreenTarget();

    // Binds the image (made on first use) for drawing, its viewport set.
    void begin(int width, int height);
    // Makes the mipmaps of what was drawn and leaves the image bound to the active texture unit.
    void makeMipmaps();
    GLuint texture() const { return color_; }

private:
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace rt
