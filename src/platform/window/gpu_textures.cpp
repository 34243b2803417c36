/*
 * Caches textures in two maps: images loaded from disk by name, and pixels held by a live Texture,
 * keyed by its address. A request finds or creates the entry, stamps it with the current frame and
 * returns its texture. Whatever can't be loaded gets a copy of the shared white texture's id, so
 * freeing has to spare that id. Entries go when their owner dies or when the current frame has not
 * asked for them. The GL context must be current from construction to destruction.
 */
#include "platform/window/gpu_textures.h"

#include <SDL_image.h>

#include <filesystem>

#include "platform/log.h"
#include "platform/mesh_assets.h"

namespace rt {

void uploadRgba(GLuint& id, int width, int height, const void* pixels, int pitch) {
    if (!id) glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // GL counts the row length in pixels, so a pitch of 256 bytes becomes 64; the pitch must be a
    // multiple of 4. The setting outlives this call, hence the reset to 0 after the upload.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GpuTextures::GpuTextures(std::string assetDir, Log& log) : log_(log), assetDir_(std::move(assetDir)) {
    // With all bytes equal, the pixel is opaque white in either byte order.
    const uint32_t pixel = 0xffffffff;
    uploadRgba(white_.id, 1, 1, &pixel, 4);
}

GpuTextures::~GpuTextures() {
    for (auto& [name, t] : named_) release(t.gpu);
    for (auto& [key, t] : owned_) release(t.gpu);
    // Deleted last, because release compares against this id.
    glDeleteTextures(1, &white_.id);
}

void GpuTextures::release(GpuTexture& t) {
    // Images that failed to load share the white one.
    if (t.id && t.id != white_.id) glDeleteTextures(1, &t.id);
    t = {};
}

const GpuTexture& GpuTextures::named(const std::string& name) {
    if (name.empty()) return white_;
    auto it = named_.find(name);
    // A failed load is stored as well, so the file isn't tried or reported again until the entry
    // is dropped.
    if (it == named_.end()) it = named_.emplace(name, Named{load(name)}).first;
    it->second.used = frame_;
    return it->second.gpu;
}

GpuTexture GpuTextures::load(const std::string& name) {
    if (!isAssetName(name)) {
        log_.error("Image name \"" + name + "\" is not an asset name; drawn without it");
        return white_;
    }
    std::string path = assetDir_ + "/sprites/" + name + ".png";
    // The .png wins when both exist. With neither, the path stays .png and the error names that.
    if (!std::filesystem::exists(path) && std::filesystem::exists(assetDir_ + "/sprites/" + name + ".jpg"))
        path = assetDir_ + "/sprites/" + name + ".jpg";
    SDL_Surface* loaded = IMG_Load(path.c_str());
    // RGBA32 means the bytes R, G, B, A in memory on any machine, as the GL_RGBA upload reads
    // them.
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!rgba) {
        log_.error("Image " + path + " could not be loaded (" + SDL_GetError() + "); drawn without it");
        return white_;
    }
    GpuTexture t;
    t.width = rgba->w;
    t.height = rgba->h;
    uploadRgba(t.id, rgba->w, rgba->h, rgba->pixels, rgba->pitch);
    SDL_FreeSurface(rgba);
    return t;
}

const GpuTexture& GpuTextures::sprite(const Sprite& s) {
    if (!s.texture) return named(s.name);
    const Texture& tex = *s.texture;
    Owned& o = owned_[&tex];
    if (o.owner.lock() != s.texture) {
        // First sight, or a new texture where a freed one used to live.
        release(o.gpu);
        o = Owned{};
        o.owner = s.texture;
    }
    o.used = frame_;
    if (o.version != tex.version) {
        // Recorded before the size check, so bad pixels are reported once per version.
        o.version = tex.version;
        // Negative sizes become 0 before the cast, which would turn -1 into a huge number. A 2x3
        // image needs 24 bytes.
        size_t expected =
            static_cast<size_t>(std::max(tex.width, 0)) * static_cast<size_t>(std::max(tex.height, 0)) * 4;
        if (tex.width <= 0 || tex.height <= 0 || tex.rgba.size() != expected) {
            log_.error("Texture \"" + tex.source + "\" has " + std::to_string(tex.rgba.size()) +
                       " bytes for " + std::to_string(tex.width) + "x" + std::to_string(tex.height) +
                       " pixels; drawn without it");
            release(o.gpu);
            o.gpu = white_;
        } else {
            // Id 0 makes uploadRgba create a texture; with the white id it would overwrite the
            // shared white pixel.
            if (o.gpu.id == white_.id) o.gpu.id = 0;
            o.gpu.width = tex.width;
            o.gpu.height = tex.height;
            uploadRgba(o.gpu.id, tex.width, tex.height, tex.rgba.data(), tex.width * 4);
        }
    }
    return o.gpu;
}

namespace {
// Erases the entries `drop` picks, handing their textures to `release` first; how many went.
template <class Map, class Drop, class Release>
size_t eraseReleasing(Map& map, Drop drop, Release release) {
    size_t n = 0;
    for (auto it = map.begin(); it != map.end();) {
        if (!drop(it->second)) {
            ++it;
            continue;
        }
        release(it->second.gpu);
        it = map.erase(it);
        ++n;
    }
    return n;
}
}  // namespace

// Named images have no owner to expire, so they stay until dropUnused.
void GpuTextures::collect() {
    eraseReleasing(
        owned_, [](const Owned& o) { return o.owner.expired(); }, [this](GpuTexture& t) { release(t); });
}

// Call it once the frame has asked for its textures: straight after beginFrame, every entry counts
// as unused. References handed out earlier to dropped entries are no longer valid.
size_t GpuTextures::dropUnused() {
    auto unused = [this](const auto& entry) { return entry.used != frame_; };
    auto free = [this](GpuTexture& t) { release(t); };
    return eraseReleasing(named_, unused, free) + eraseReleasing(owned_, unused, free);
}

}  // namespace rt
