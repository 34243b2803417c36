// Lays runs of styled text into a rectangle: word wrapping, explicit line breaks, the nine
// alignments. Positions are in screen pixels.
#pragma once

#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/ui.h"
#include "platform/window/gl.h"
#include "platform/window/rich_text.h"

namespace rt {

class FontAtlas;

struct PlacedGlyph {
    Rect rect;
    float u0, v0, u1, v1;
    GLuint texture;
    Color color;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    int lines = 0;
    float width = 0, height = 0;  // of the laid text
    bool fontMissing = false;
};

// `pixelsPerUnit` turns the runs' sizes (canvas units) into pixels.
TextLayout layoutText(FontAtlas& atlas, const std::vector<TextRun>& runs, const std::string& family, Rect box,
                      float pixelsPerUnit, TextAlign align, bool wrap);
// The same, with every run's size made smaller, as far as `minSize` (canvas units) allows, until the text
// fits the box.
TextLayout layoutTextToFit(FontAtlas& atlas, std::vector<TextRun> runs, const std::string& family, Rect box,
                           float pixelsPerUnit, TextAlign align, bool wrap, float minSize);

}  // namespace rt
