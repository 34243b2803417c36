/*
 * Turns styled runs of text into positioned glyph rectangles. layoutText flattens the runs into
 * one list of items, gives each a pen position while breaking lines, measures the lines, and only
 * then places them, because alignment needs the finished widths and the total height.
 * layoutTextToFit repeats that whole process at smaller sizes until the result fits.
 */
#include "platform/window/text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/window/font_atlas.h"

namespace rt {

namespace {

struct Item {
    uint32_t cp;
    Font* font;
    const Glyph* glyph;
    Color color;
    float x = 0;  // pen position within its line
};

struct Line {
    // Indices into the item list; the newline or space at which a line breaks belongs to no line.
    size_t begin, end;  // items, end exclusive
    float width = 0;
    int ascent = 0, height = 0;
};

float horizontalShare(TextAlign a) {
    switch (a) {
        case TextAlign::Top:
        case TextAlign::Center:
        case TextAlign::Bottom:
            return 0.5f;
        case TextAlign::TopRight:
        case TextAlign::Right:
        case TextAlign::BottomRight:
            return 1;
        default:
            return 0;
    }
}

float verticalShare(TextAlign a) {
    switch (a) {
        case TextAlign::Left:
        case TextAlign::Center:
        case TextAlign::Right:
            return 0.5f;
        case TextAlign::BottomLeft:
        case TextAlign::Bottom:
        case TextAlign::BottomRight:
            return 1;
        default:
            return 0;
    }
}

}  // namespace

TextLayout layoutText(FontAtlas& atlas, const std::vector<TextRun>& runs, const std::string& family, Rect box,
                      float pixelsPerUnit, TextAlign align, bool wrap) {
    TextLayout out;
    std::vector<Item> items;
    Font* firstFont = nullptr;
    for (const TextRun& run : runs) {
        Font* font =
            atlas.font(family, run.style.bold, static_cast<int>(std::lround(run.style.size * pixelsPerUnit)));
        // One missing font gives up the whole layout: the result has no glyphs, only the flag.
        if (!font) {
            out.fontMissing = true;
            return out;
        }
        if (!firstFont) firstFont = font;
        for (uint32_t cp : decodeUtf8(run.text)) items.push_back({cp, font, nullptr, run.style.color});
    }
    // Without runs there are no lines at all, whereas a run with empty text still gives one empty
    // line.
    if (!firstFont) return out;

    // Break into lines: at '\n', and before a word that would cross the right edge.
    std::vector<Line> lines;
    Line line{0, 0};
    float pen = 0;
    // SIZE_MAX means that the current line has no space to break at yet.
    size_t lastSpace = SIZE_MAX;
    auto finish = [&](size_t end, size_t next) {
        line.end = end;
        lines.push_back(line);
        line = Line{next, next};
        pen = 0;
        lastSpace = SIZE_MAX;
    };
    for (size_t i = 0; i < items.size(); ++i) {
        Item& it = items[i];
        if (it.cp == '\n') {
            finish(i, i + 1);
            continue;
        }
        it.glyph = &atlas.glyph(*it.font, it.cp);
        // Kerning applies only between neighbours on the same line and in the same font.
        if (i > line.begin && items[i - 1].font == it.font)
            pen += static_cast<float>(atlas.kerning(*it.font, items[i - 1].cp, it.cp));
        float right = pen + static_cast<float>(it.glyph->advance);
        // A line takes at least one item, so a glyph wider than the box is still placed and the
        // loop moves on. Spaces may hang over the edge.
        if (wrap && right > box.width && i > line.begin && it.cp != ' ') {
            if (lastSpace != SIZE_MAX) {
                // Re-lay the word after the last space on the next line.
                size_t wordStart = lastSpace + 1;
                finish(lastSpace, wordStart);
                // The loop's ++i then lands on the word's first item. In "ab cd", if d crosses the
                // edge at i = 4, the line ends at the space (2), i becomes 2 and the next pass
                // lays out c at 3.
                i = wordStart - 1;
                continue;
            }
            // No space to break at, so the word is split before this item, which is laid out again
            // at the start of the next line.
            finish(i, i);
            --i;
            continue;
        }
        if (it.cp == ' ') lastSpace = i;
        it.x = pen;
        pen = right;
    }
    // The last line is added even when empty, so text that ends in a newline counts one more line.
    line.end = items.size();
    lines.push_back(line);

    float total = 0;
    for (Line& l : lines) {
        l.width = 0;
        l.ascent = 0;
        l.height = 0;
        for (size_t i = l.begin; i < l.end; ++i) {
            const Item& it = items[i];
            if (!it.glyph) continue;
            // Trailing spaces do not count towards the alignment.
            if (it.cp != ' ') l.width = std::max(l.width, it.x + static_cast<float>(it.glyph->advance));
            l.ascent = std::max(l.ascent, it.font->ascent);
            l.height = std::max(l.height, it.font->lineSkip);
        }
        // An empty line has no items to measure and takes its height from the first run's font.
        if (l.height == 0) {
            l.ascent = firstFont->ascent;
            l.height = firstFont->lineSkip;
        }
        total += static_cast<float>(l.height);
        out.width = std::max(out.width, l.width);
    }
    out.lines = static_cast<int>(lines.size());
    out.height = total;

    // Text taller than its box makes the spare height negative: 30 in a box of 20, centred, starts
    // 5 above the box and ends 5 below it.
    float y = box.y + (box.height - total) * verticalShare(align);
    for (const Line& l : lines) {
        float x = box.x + (box.width - l.width) * horizontalShare(align);
        // Only the drawn position is rounded to whole pixels; y keeps its fraction, so rounding
        // does not add up from line to line.
        float baseline = std::round(y + static_cast<float>(l.ascent));
        for (size_t i = l.begin; i < l.end; ++i) {
            const Item& it = items[i];
            // A glyph without a texture draws nothing, but its advance has already moved the pen.
            if (!it.glyph || !it.glyph->texture) continue;
            const Glyph& g = *it.glyph;
            float gx = std::round(x + it.x + static_cast<float>(g.offsetX));
            // Each glyph hangs from its own font's ascent, so sizes mixed on a line share the
            // baseline: ascents of 20 and 12 put the tops 8 pixels apart.
            float gy = baseline - static_cast<float>(it.font->ascent);
            out.glyphs.push_back({{gx, gy, static_cast<float>(g.width), static_cast<float>(g.height)},
                                  g.u0,
                                  g.v0,
                                  g.u1,
                                  g.v1,
                                  g.texture,
                                  it.color});
        }
        y += static_cast<float>(l.height);
    }
    return out;
}

// The runs are taken by value because their sizes are changed here. Every attempt is laid out from
// the start, since a smaller size can move the line breaks.
TextLayout layoutTextToFit(FontAtlas& atlas, std::vector<TextRun> runs, const std::string& family, Rect box,
                           float pixelsPerUnit, TextAlign align, bool wrap, float minSize) {
    constexpr float kStep = 0.85f;  // a few layouts at most between a size and its smallest
    for (;;) {
        TextLayout layout = layoutText(atlas, runs, family, box, pixelsPerUnit, align, wrap);
        float largest = 0;
        for (const TextRun& run : runs) largest = std::max(largest, run.style.size);
        // Half a pixel of tolerance keeps a tiny excess from shrinking the text.
        bool fits = layout.width <= box.width + 0.5f && layout.height <= box.height + 0.5f;
        // At the smallest size the layout is returned whether it fits or not.
        if (fits || layout.fontMissing || largest <= minSize) return layout;
        // The last step is shortened to land on minSize: from 40 with a minimum of 20 the sizes
        // are 40, 34, 28.9, 24.6, 20.9 and 20.
        float scale = std::max(kStep, minSize / largest);
        for (TextRun& run : runs) run.style.size = std::max(minSize, run.style.size * scale);
    }
}

}  // namespace rt
