// Fonts through SDL2_ttf, with their glyphs packed into shared atlas textures as they are first
// needed. Families are looked up in assets/fonts, then among Debian's DejaVu fonts; bold uses the
// family's "-Bold" file, or the regular one emboldened when there is none.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/window/gl.h"

typedef struct _TTF_Font TTF_Font;

namespace rt {

class Log;

struct Glyph {
    GLuint texture = 0;  // 0: nothing to draw (a space, or a character the font lacks)
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int width = 0, height = 0;  // of the glyph's cell, whose top is the font's ascent above the baseline
    int offsetX = 0;
    int advance = 0;
};

struct Font {
    TTF_Font* face = nullptr;
    int pixelSize = 0;
    int ascent = 0, lineSkip = 0;
    std::unordered_map<uint32_t, Glyph> glyphs;
};

class FontAtlas {
public:
    static constexpr int kPageSize = 1024;

    FontAtlas(std::string assetDir, Log& log);
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;
    ~FontAtlas();

    // None when the family's file is missing or broken (reported once, naming the file).
    Font* font(const std::string& family, bool bold, int pixelSize);
    const Glyph& glyph(Font& font, uint32_t codepoint);
    int kerning(Font& font, uint32_t previous, uint32_t next);
    size_t pageCount() const { return pages_.size(); }

private:
    struct Page {
        GLuint texture = 0;
        int x = 0, y = 0, rowHeight = 0;
    };
    std::string findFile(const std::string& family, bool bold, bool& emboldened) const;
    bool place(int w, int h, Page*& page, int& x, int& y);

    std::string assetDir_;
    Log& log_;
    std::unordered_map<std::string, std::unique_ptr<Font>> fonts_;
    std::unordered_map<std::string, bool> reported_;
    std::vector<Page> pages_;
};

// Code points of UTF-8 text; a malformed byte reads as U+FFFD.
std::vector<uint32_t> decodeUtf8(std::string_view text);

}  // namespace rt
