// Text is laid out like a label should be: wrapped at spaces inside its rectangle, broken at line
// breaks, and aligned in nine ways.
#include "platform/window/text_layout.h"
#include "platform/window/font_atlas.h"
#include "window_fixture.h"

namespace windowtest {
namespace {

// Lays out strings with a real font and checks the rectangles of the glyphs, without drawing a
// frame. lay() turns a string into a single white run and passes it to the layout with the
// fixture's atlas, and left() and right() reduce the result to its outer edges. The atlas lives
// for the whole test, so glyphs from several layouts gather in it.
class TextLayoutTest : public WindowTest {
protected:
    rt::TextLayout lay(const std::string& text, rt::Rect box, rt::TextAlign align, bool wrap = true,
                       float size = 30) {
        std::vector<rt::TextRun> runs{{text, rt::TextStyle{rt::Color::white(), size, false}}};
        return rt::layoutText(fonts, runs, "DejaVuSans", box, 1, align, wrap);
    }
    static float right(const rt::TextLayout& l) {
        // Starting from 0 suits boxes at or right of x = 0; an empty layout also gives 0.
        float r = 0;
        for (const auto& g : l.glyphs) r = std::max(r, g.rect.x + g.rect.width);
        return r;
    }
    static float left(const rt::TextLayout& l) {
        // Any real glyph lies below this start. A layout without glyphs returns 1e9, so callers
        // need text that draws something.
        float v = 1e9f;
        for (const auto& g : l.glyphs) v = std::min(v, g.rect.x);
        return v;
    }
    // The base class is built before this member, so world is ready to supply the asset folder and
    // the log.
    rt::FontAtlas fonts{world.assetDir(), world.log()};
};

TEST_F(TextLayoutTest, LongTextWrapsAtSpacesInsideItsWidth) {
    rt::Rect box{100, 100, 300, 400};
    auto l = lay("Deliver the patient to the hospital before the time runs out", box, rt::TextAlign::TopLeft);
    EXPECT_GE(l.lines, 3);
    EXPECT_LE(right(l), box.x + box.width + 1);
    EXPECT_GE(left(l), box.x - 2);
    auto one = lay("Deliver the patient to the hospital before the time runs out", box,
                   rt::TextAlign::TopLeft, false);
    EXPECT_EQ(one.lines, 1) << "without wrapping it stays on one line";
    EXPECT_GT(right(one), box.x + box.width);
    // The empty line between the two breaks counts as well: one, two, an empty line and four.
    EXPECT_EQ(lay("one\ntwo\n\nfour", box, rt::TextAlign::TopLeft).lines, 4);
    // A word longer than the box is cut where it must be, not dropped.
    auto longWord = lay("Supercalifragilisticexpialidocious", {0, 0, 120, 400}, rt::TextAlign::TopLeft);
    EXPECT_GE(longWord.lines, 2);
    // The word has 34 letters, so cutting it neither loses one nor adds a hyphen.
    EXPECT_EQ(longWord.glyphs.size(), 34u);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheTextInItsBox) {
    rt::Rect box{0, 0, 600, 300};
    auto tl = lay("Level 1", box, rt::TextAlign::TopLeft);
    auto c = lay("Level 1", box, rt::TextAlign::Center);
    auto br = lay("Level 1", box, rt::TextAlign::BottomRight);
    EXPECT_LT(left(tl), 5);
    EXPECT_NEAR(left(c) + (right(c) - left(c)) / 2, 300, 4);
    EXPECT_NEAR(right(br), 600, 4);
    float topOf = 1e9f, bottomOf = 0;
    for (const auto& g : br.glyphs)
        topOf = std::min(topOf, g.rect.y), bottomOf = std::max(bottomOf, g.rect.y + g.rect.height);
    // At size 30 a single line at the bottom of a 300 high box lies well inside its lowest third.
    EXPECT_GT(topOf, 200);
    EXPECT_LE(bottomOf, 301);
    EXPECT_TRUE(lay("", box, rt::TextAlign::Center).glyphs.empty());
}

TEST_F(TextLayoutTest, GlyphsAreSharedInOneAtlasAndNonLatinTextHasShapes) {
    lay("The quick brown fox jumps over the lazy dog 0123456789", {0, 0, 2000, 100}, rt::TextAlign::TopLeft);
    auto accents = lay("Ça coûte 100 xp — Привет", {0, 0, 2000, 100}, rt::TextAlign::TopLeft);
    EXPECT_EQ(fonts.pageCount(), 1u);
    // The glyphs are 2 + 5 + 3 + 2 + 1 + 6 = 19, the dash being the one.
    EXPECT_EQ(accents.glyphs.size(), 19u) << "every letter but the spaces draws";
}

TEST_F(TextLayoutTest, ABestFitTextIsMadeSmallerUntilItFitsItsBox) {
    rt::Rect box{0, 0, 220, 34};
    std::vector<rt::TextRun> longTitle{
        {"The Longest Title Ever Given To A Promoted Game By Its Own Makers\u2026",
         rt::TextStyle{rt::Color::white(), 20, true}}};
    auto plain = rt::layoutText(fonts, longTitle, "DejaVuSans", box, 1, rt::TextAlign::Center, true);
    EXPECT_GT(plain.height, box.height);
    auto fitted = rt::layoutTextToFit(fonts, longTitle, "DejaVuSans", box, 1, rt::TextAlign::Center, true, 8);
    EXPECT_LE(fitted.height, box.height + 0.5f);
    EXPECT_LE(right(fitted), box.x + box.width + 1);
    // The same number of glyphs shows that the title was made smaller, not cut short.
    EXPECT_EQ(fitted.glyphs.size(), plain.glyphs.size());
    // A text that fits keeps its size; one that cannot fit stops at the smallest size.
    std::vector<rt::TextRun> shortTitle{{"Tow Truck City", rt::TextStyle{rt::Color::white(), 20, true}}};
    EXPECT_EQ(
        rt::layoutTextToFit(fonts, shortTitle, "DejaVuSans", box, 1, rt::TextAlign::Center, true, 8).height,
        rt::layoutText(fonts, shortTitle, "DejaVuSans", box, 1, rt::TextAlign::Center, true).height);
    std::vector<rt::TextRun> huge{{std::string(2000, 'W'), rt::TextStyle{rt::Color::white(), 20, true}}};
    // The last argument, 8, is the smallest size allowed. Two thousand letters cannot fit a 220 by
    // 34 box even then, so the text is left taller than its box.
    auto floor = rt::layoutTextToFit(fonts, huge, "DejaVuSans", box, 1, rt::TextAlign::Center, true, 8);
    EXPECT_GT(floor.height, box.height);
}

}  // namespace
}  // namespace windowtest
