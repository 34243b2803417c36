// Rich-text tags become runs of colour, size and weight; anything else stays as written.
#include <gtest/gtest.h>

#include "platform/window/rich_text.h"

namespace {

using rt::Color;
using rt::TextRun;
using rt::TextStyle;

// Runs the rich-text parser over a table of strings and compares the whole list of runs it
// returns, both the text and the style of each. The parser is given this base style, which text
// outside tags must keep. A tag changes one property and leaves the others as the enclosing style
// had them.
const TextStyle kBase{Color::white(), 30, false};

// The defaults repeat the size and weight of kBase, so a case spells out only what its tags
// change.
TextStyle with(Color c, float size = 30, bool bold = false) {
    return {c, size, bold};
}

struct Case {
    const char* text;
    std::vector<TextRun> runs;
};

class RichTextTest : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextTest, Parses) {
    EXPECT_EQ(rt::parseRichText(GetParam().text, kBase), GetParam().runs) << GetParam().text;
}

// Colours may carry a fourth hex pair for alpha: 80 is 128. A closing tag goes back to the
// enclosing style, so in the nested case c is red again after the green b. When an opening tag is
// not accepted, its closing tag stays in the text too, all in one run. In the case with two
// opening brackets only the first is literal, and empty text gives no runs at all.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextTest,
    ::testing::Values(Case{"plain", {{"plain", kBase}}},
                      Case{"a <color=#ff0000>red</color> word",
                           {{"a ", kBase}, {"red", with(Color::rgb(255, 0, 0))}, {" word", kBase}}},
                      Case{"<color=#00ff0080>half</color>", {{"half", with(Color::rgb(0, 255, 0, 128))}}},
                      Case{"<color=\"yellow\">y</color>", {{"y", with(Color::rgb(255, 235, 4))}}},
                      Case{"<size=50>big</size>", {{"big", with(Color::white(), 50)}}},
                      Case{"<b>bold <color=#0000ff>blue</color></b>!",
                           {{"bold ", with(Color::white(), 30, true)},
                            {"blue", with(Color::rgb(0, 0, 255), 30, true)},
                            {"!", kBase}}},
                      Case{"<color=#ff0000>a<color=#00ff00>b</color>c</color>",
                           {{"a", with(Color::rgb(255, 0, 0))},
                            {"b", with(Color::rgb(0, 255, 0))},
                            {"c", with(Color::rgb(255, 0, 0))}}},
                      // Not tags: shown as written.
                      Case{"1 < 2 > 0", {{"1 < 2 > 0", kBase}}}, Case{"<i>x</i>", {{"<i>x</i>", kBase}}},
                      Case{"<color=#zzzzzz>x</color>", {{"<color=#zzzzzz>x</color>", kBase}}},
                      Case{"<size=-3>x</size>", {{"<size=-3>x</size>", kBase}}},
                      Case{"<size=12px>x", {{"<size=12px>x", kBase}}},
                      Case{"stray </b> close", {{"stray </b> close", kBase}}},
                      Case{"open <b", {{"open <b", kBase}}},
                      Case{"<<b>x</b>", {{"<", kBase}, {"x", with(Color::white(), 30, true)}}},
                      Case{"", {}}));

}  // namespace
