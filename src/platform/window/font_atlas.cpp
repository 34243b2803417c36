/*
 * Opens fonts at a requested pixel size, renders their characters on first use and packs them into
 * OpenGL textures shared by the fonts. font() finds and caches a face, and glyph() then takes that
 * Font, renders a character it has not met, gets room for it from place() and uploads it.
 * decodeUtf8() turns text into the code points glyph() expects. An OpenGL context must be current
 * while glyphs are made and when the atlas is destroyed.
 */
#include "platform/window/font_atlas.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "platform/log.h"
#include "platform/mesh_assets.h"

namespace rt {

namespace {
constexpr int kMaxPixelSize = 400;
constexpr const char* kSystemFonts = "/usr/share/fonts/truetype/dejavu/";
}  // namespace

std::vector<uint32_t> decodeUtf8(std::string_view s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of continuation bytes, or -1 for a byte that
        // cannot start a sequence. For C3 A9, C3 gives 1 and leaves 3; A9 adds 0x29, so 3 << 6 |
        // 0x29 is U+00E9.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        uint32_t cp = extra == 0 ? c : extra == 1 ? c & 0x1f : extra == 2 ? c & 0x0f : c & 0x07;
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            auto n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            ok = (n >> 6) == 2;
            cp = cp << 6 | (n & 0x3f);
        }
        if (!ok || cp > 0x10ffff) {
            out.push_back(0xfffd);
            // Advancing a single byte lets a valid character right after a broken sequence still
            // be decoded.
            ++i;
        } else {
            out.push_back(cp);
            i += static_cast<size_t>(extra) + 1;
        }
    }
    return out;
}

FontAtlas::FontAtlas(std::string assetDir, Log& log) : assetDir_(std::move(assetDir)), log_(log) {
    TTF_Init();
}

FontAtlas::~FontAtlas() {
    // Faces must be closed before TTF_Quit; failed lookups are cached with a null face, hence the
    // check.
    for (auto& [key, f] : fonts_)
        if (f->face) TTF_CloseFont(f->face);
    for (Page& p : pages_) glDeleteTextures(1, &p.texture);
    TTF_Quit();
}

std::string FontAtlas::findFile(const std::string& family, bool bold, bool& emboldened) const {
    emboldened = false;
    if (!isAssetName(family)) return {};
    // The directory outranks the weight: a regular file in the assets is chosen, and emboldened,
    // before a bold file among the system fonts is considered.
    for (const std::string& dir : {assetDir_ + "/fonts/", std::string(kSystemFonts)}) {
        if (bold && std::filesystem::exists(dir + family + "-Bold.ttf")) return dir + family + "-Bold.ttf";
        if (std::filesystem::exists(dir + family + ".ttf")) {
            emboldened = bold;
            return dir + family + ".ttf";
        }
    }
    return {};
}

Font* FontAtlas::font(const std::string& family, bool bold, int pixelSize) {
    // Clamping comes before the key is built, so requests for 500 and 900 share the entry for 400.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    std::string key = family + (bold ? "/b/" : "/r/") + std::to_string(pixelSize);
    // A null face marks an earlier failure, so the disk is not searched again for the same key.
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second->face ? it->second.get() : nullptr;
    auto f = std::make_unique<Font>();
    f->pixelSize = pixelSize;
    bool emboldened = false;
    std::string path = findFile(family, bold, emboldened);
    if (!path.empty()) f->face = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f->face) {
        // Keyed by family alone, so other sizes and weights of a family that failed add no further
        // messages.
        if (!reported_[family]) {
            reported_[family] = true;
            std::string where =
                path.empty() ? assetDir_ + "/fonts/" + family + ".ttf (nor " + kSystemFonts + family + ".ttf)"
                             : path + " (" + TTF_GetError() + ")";
            log_.error("Font " + where + " could not be loaded; its text is not drawn");
        }
    } else {
        if (emboldened) TTF_SetFontStyle(f->face, TTF_STYLE_BOLD);
        TTF_SetFontHinting(f->face, TTF_HINTING_LIGHT);
        f->ascent = TTF_FontAscent(f->face);
        f->lineSkip = std::max(TTF_FontLineSkip(f->face), TTF_FontHeight(f->face));
    }
    Font* result = f->face ? f.get() : nullptr;
    fonts_[key] = std::move(f);
    return result;
}

// Fills a page in rows, left to right, and starts a new row below the tallest glyph of the last.
// Only the newest page is tried; space left on older ones is not revisited. The returned page
// pointer holds until the next push_back to pages_.
bool FontAtlas::place(int w, int h, Page*& page, int& x, int& y) {
    if (w > kPageSize || h > kPageSize) return false;
    if (!pages_.empty()) {
        Page& p = pages_.back();
        if (p.x + w > kPageSize) {
            p.x = 0;
            p.y += p.rowHeight + 1;
            p.rowHeight = 0;
        }
        if (p.y + h <= kPageSize) {
            page = &p;
            x = p.x;
            y = p.y;
            // The spare pixel keeps linear filtering from blending in a neighbour: after a 20-wide
            // glyph at 0, the next starts at 21.
            p.x += w + 1;
            p.rowHeight = std::max(p.rowHeight, h);
            return true;
        }
    }
    Page p;
    glGenTextures(1, &p.texture);
    glBindTexture(GL_TEXTURE_2D, p.texture);
    // Zeroed pixels make the gaps between glyphs transparent.
    std::vector<uint8_t> clear(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPageSize, kPageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 clear.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    p.x = w + 1;
    p.rowHeight = h;
    pages_.push_back(p);
    page = &pages_.back();
    x = 0;
    y = 0;
    return true;
}

const Glyph& FontAtlas::glyph(Font& font, uint32_t cp) {
    if (auto it = font.glyphs.find(cp); it != font.glyphs.end()) return it->second;
    // Stored before anything can fail, so a character that cannot be rendered stays cached as
    // blank and is not retried. References into an unordered_map survive later insertions, so
    // returned glyphs stay valid as the font gains more.
    Glyph& g = font.glyphs[cp];
    uint32_t shown = TTF_GlyphIsProvided32(font.face, cp) ? cp : 0xfffd;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font.face, shown, &minX, &maxX, &minY, &maxY, &advance) != 0) return g;
    g.advance = advance;
    g.offsetX = std::min(minX, 0);
    // Blank characters keep their advance but take no atlas space; texture 0 tells the caller to
    // draw nothing.
    if (cp == ' ' || cp == '\t' || maxX <= minX) return g;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font.face, shown, SDL_Color{255, 255, 255, 255});
    SDL_Surface* rgba = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rendered) SDL_FreeSurface(rendered);
    if (!rgba) return g;
    Page* page = nullptr;
    int x = 0, y = 0;
    if (place(rgba->w, rgba->h, page, x, y)) {
        glBindTexture(GL_TEXTURE_2D, page->texture);
        // SDL pads rows; the pitch tells GL how far apart they are.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // Row length counts pixels, at 4 bytes each: a pitch of 96 means 24 pixels per row, even
        // if the glyph is 22 wide.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, rgba->w, rgba->h, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
        // This setting outlives the call and would skew later uploads of tightly packed rows.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        constexpr float s = 1.0f / kPageSize;
        g.texture = page->texture;
        g.u0 = static_cast<float>(x) * s;
        g.v0 = static_cast<float>(y) * s;
        g.u1 = static_cast<float>(x + rgba->w) * s;
        g.v1 = static_cast<float>(y + rgba->h) * s;
        g.width = rgba->w;
        g.height = rgba->h;
    }
    SDL_FreeSurface(rgba);
    return g;
}

int FontAtlas::kerning(Font& font, uint32_t previous, uint32_t next) {
    return TTF_GetFontKerningSizeGlyphs32(font.face, previous, next);
}

}  // namespace rt
