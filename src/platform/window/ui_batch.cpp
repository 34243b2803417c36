/*
 * Collects quads as plain floats on the CPU and uploads them whenever the texture changes or the
 * frame ends. init() must succeed first; then begin() sets the GL state, quad() appends six
 * vertices per visible quad, and end() draws the remainder. Other GL work between begin() and
 * end() can disturb the program and blending that flush() relies on.
 */
#include "platform/window/ui_batch.h"

#include "platform/window/shaders.h"

namespace rt {

namespace {
constexpr int kFloats = 12;  // position 2, uv 2, colour 4, place in the element 2, fill 2
}

UiBatch::~UiBatch() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
}

bool UiBatch::init(std::string& error) {
    if (!program_.build("ui", shaders::kUiVertex, shaders::kUiFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Must add up to kFloats and follow the order quad() writes in; the byte offsets come out as
    // 0, 8, 16, 32 and 40 in a stride of 48.
    const int sizes[] = {2, 2, 4, 2, 2};
    size_t offset = 0;
    for (GLuint a = 0; a < 5; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, kFloats * sizeof(float),
                              reinterpret_cast<const void*>(offset));
        offset += static_cast<size_t>(sizes[a]) * sizeof(float);
    }
    glBindVertexArray(0);
    return true;
}

void UiBatch::begin(int width, int height) {
    drawCalls_ = 0;
    vertices_.clear();
    texture_ = 0;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that coverage accumulates: 0.5 drawn over 0.5 leaves 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    glUniform2f(program_.uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(program_.uniform("uTexture"), 0);
}

void UiBatch::quad(GLuint texture, Rect r, UvRect uv, Color c, int fillMethod, float fill) {
    // Besides saving work, this keeps the clip fractions below from dividing by zero.
    if (c.a <= 0 || r.width == 0 || r.height == 0) return;
    if (texture != texture_) {
        // The gathered quads belong to the old texture and must be drawn before it is replaced,
        // which also keeps later quads on top.
        flush();
        texture_ = texture;
    }
    auto fm = static_cast<float>(fillMethod);
    float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    // The part of the quad inside the clip, as fractions of the quad, so texture and fill stay in place.
    float fx0 = 0, fy0 = 0, fx1 = 1, fy1 = 1;
    if (clip_) {
        Rect kept = intersect(r, *clip_);
        if (kept.width <= 0 || kept.height <= 0) return;
        // A quad 200 wide at x 100, clipped to 150..250, gives 0.25 and 0.75, so the middle half
        // of its texture is shown.
        fx0 = (kept.x - r.x) / r.width, fx1 = (kept.x + kept.width - r.x) / r.width;
        fy0 = (kept.y - r.y) / r.height, fy1 = (kept.y + kept.height - r.y) / r.height;
        x0 = kept.x, y0 = kept.y, x1 = kept.x + kept.width, y1 = kept.y + kept.height;
    }
    float u0 = uv.u0 + (uv.u1 - uv.u0) * fx0, u1 = uv.u0 + (uv.u1 - uv.u0) * fx1;
    float v0 = uv.v0 + (uv.v1 - uv.v0) * fy0, v1 = uv.v0 + (uv.v1 - uv.v0) * fy1;
    const float corners[4][6] = {{x0, y0, u0, v0, fx0, fy0},
                                 {x1, y0, u1, v0, fx1, fy0},
                                 {x1, y1, u1, v1, fx1, fy1},
                                 {x0, y1, u0, v1, fx0, fy1}};
    for (int k : {0, 1, 2, 0, 2, 3}) {
        const float* p = corners[k];
        vertices_.insert(vertices_.end(), {p[0], p[1], p[2], p[3], c.r, c.g, c.b, c.a, p[4], p[5], fm, fill});
    }
}

void UiBatch::flush() {
    if (vertices_.empty()) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / kFloats));
    glBindVertexArray(0);
    ++drawCalls_;
    vertices_.clear();
}

// Blending is switched off again, but depth testing and face culling stay off as begin() left
// them.
int UiBatch::end() {
    flush();
    glDisable(GL_BLEND);
    return drawCalls_;
}

}  // namespace rt
