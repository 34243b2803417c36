// Images on the GPU: sprites and material textures by asset name (assets/sprites/NAME.png or .jpg),
// pixels the game made itself (downloaded icons, video frames), and a plain white one for untextured
// drawing. A missing or broken image is reported once, naming the file; whatever used it draws in
// plain colour.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/ui.h"
#include "platform/window/gl.h"

namespace rt {

class Log;

struct GpuTexture {
    GLuint id = 0;
    int width = 1, height = 1;
};

class GpuTextures {
public:
    GpuTextures(std::string assetDir, Log& log);
    GpuTextures(const GpuTextures&) = delete;
    GpuTextures& operator=(const GpuTextures&) = delete;
    ~GpuTextures();

    const GpuTexture& white() const { return white_; }
    // Each one asked for counts as drawn in this frame.
    const GpuTexture& named(const std::string& name);
    const GpuTexture& sprite(const Sprite& sprite);
    // Textures of the game's own pixels that nothing holds any more are freed.
    void collect();
    // A new frame begins: what it asks for is what is on show.
    void beginFrame() { ++frame_; }
    // Frees every texture that the current frame has not asked for (a screen that is not on show); each is
    // loaded or uploaded again when next asked for. How many went.
    size_t dropUnused();
    size_t size() const { return named_.size() + owned_.size(); }

private:
    struct Named {
        GpuTexture gpu;
        uint64_t used = 0;  // the frame that last asked for it
    };
    struct Owned {
        std::weak_ptr<const Texture> owner;
        GpuTexture gpu;
        uint64_t version = 0;
        uint64_t used = 0;
    };
    GpuTexture load(const std::string& name);
    void release(GpuTexture& texture);
    Log& log_;
    std::string assetDir_;
    GpuTexture white_;
    uint64_t frame_ = 1;
    std::unordered_map<std::string, Named> named_;
    std::unordered_map<const Texture*, Owned> owned_;
};

// Uploads RGBA rows (`pitch` bytes apart) as a mipmapped texture clamped at its edges, into `id` (made when
// 0).
void uploadRgba(GLuint& id, int width, int height, const void* pixels, int pitch);

}  // namespace rt
