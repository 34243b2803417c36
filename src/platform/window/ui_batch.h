// Screen-space quads gathered into one vertex stream and drawn in as few calls as the textures allow.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/window/gl.h"
#include "platform/window/gl_program.h"

namespace rt {

struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

class UiBatch {
public:
    UiBatch() = default;
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;
    ~UiBatch();

    bool init(std::string& error);
    void begin(int width, int height);
    // `fillMethod`: 0 none, 1 horizontal, 2 vertical, 3 radial, with the part shown.
    void quad(GLuint texture, Rect rect, UvRect uv, Color color, int fillMethod = 0, float fill = 1);
    // Quads from now on are cut to this rectangle (screen pixels); none: drawn whole.
    void setClip(std::optional<Rect> clip) { clip_ = clip; }
    std::optional<Rect> clip() const { return clip_; }
    // Draws what is gathered; returns the number of draw calls since begin().
    int end();

private:
    void flush();
    GlProgram program_;
    GLuint vao_ = 0, buffer_ = 0;
    GLuint texture_ = 0;
    std::optional<Rect> clip_;
    std::vector<float> vertices_;
    int drawCalls_ = 0;
};

}  // namespace rt
