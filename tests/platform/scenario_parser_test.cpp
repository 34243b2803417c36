/*
 * Checks how a scenario script is read, from single words up to whole scripts, and what is said
 * about one that cannot be. The first tests call splitWords(), printable(), parseValue() and
 * parseSeconds() directly, where a bad word is thrown as a ScriptError. The later ones go through
 * play(), which gathers such errors with their line numbers, gives exit code 2 and runs nothing of
 * the script. Messages are compared in full, so a new wording in the parser needs the same change
 * here. The last test adds a command and a condition to the standard set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/check.h"
#include "platform/scenario/commands.h"
#include "platform/scenario/session.h"
#include "platform/scenario/words.h"
#include "scenario_fixture.h"

namespace {

using rt::scenario::ScriptError;
using rt::scenario::Word;

// source() gives a word as it was written, with its quotes and backslashes, so comparing sources
// also shows whether a word was quoted.
std::vector<std::string> sources(const std::vector<Word>& words) {
    std::vector<std::string> out;
    for (const Word& w : words) out.push_back(w.source());
    return out;
}

TEST(ScenarioWords, SpacesSeparateQuotesKeepTogetherHashStartsAComment) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    // A `#` starts a comment only outside quotes, a backslash keeps the quote after it from ending
    // the text, and a carriage return at the end of a line is dropped, so a script saved with
    // Windows line ends reads the same.
    std::vector<Case> cases = {
        {"run 3", {"run", "3"}},
        {"  expect   scene\t\"Main Menu\"  ", {"expect", "scene", "\"Main Menu\""}},
        {"tap \"Canvas/Pause/Resume\" # the pause menu's button", {"tap", "\"Canvas/Pause/Resume\""}},
        {"expect log \"a # inside quotes\"", {"expect", "log", "\"a # inside quotes\""}},
        {"expect log \"say \\\"hi\\\" \\\\ bye\"", {"expect", "log", "\"say \\\"hi\\\" \\\\ bye\""}},
        {"# a whole comment", {}},
        {"", {}},
        {"back\r", {"back"}},
        {"set string Name \"\"", {"set", "string", "Name", "\"\""}},
    };
    for (const Case& c : cases) EXPECT_EQ(sources(rt::scenario::splitWords(c.line)), c.words) << c.line;

    // `text` is the content that commands work with: the outer quotes are gone and each \" has
    // become a plain quote.
    std::vector<Word> w = rt::scenario::splitWords("expect log \"say \\\"hi\\\"\"");
    ASSERT_EQ(w.size(), 3u);
    EXPECT_TRUE(w[2].quoted);
    EXPECT_EQ(w[2].text, "say \"hi\"");
}

TEST(ScenarioWords, BrokenQuotesAreErrors) {
    // Three ways to go wrong: the text is never closed, something follows the closing quote
    // without a space, or a quote opens in the middle of a bare word.
    for (const char* line : {"expect log \"never closed", "tap \"A\"B", "expect log ab\"c\""})
        EXPECT_THROW(rt::scenario::splitWords(line), ScriptError) << line;
}

TEST(ScenarioWords, ControlCharactersArePrintedAsEscapes) {
    // Control characters become \x and two hexadecimal digits: escape gives \x1b, newline \x0a and
    // delete \x7f. Bytes above 0x7f stay as they are, which keeps UTF-8 letters such as the Ü
    // below readable.
    EXPECT_EQ(rt::scenario::printable("a\x1b[31mb\n\x7f"), "a\\x1b[31mb\\x0a\\x7f");
    EXPECT_EQ(rt::scenario::printable("Überholen \"ok\""), "Überholen \"ok\"");
    fixture::FixtureWorld f;
    // A script may hold a terminal sequence, here the one that clears the screen. The error quotes
    // it in printable form, so that showing the message does not carry it out.
    fixture::Played p = fixture::play(f.world, "\x1b[2J\n");
    EXPECT_EQ(p.errors, std::vector<std::string>{"test.scenario:1: unknown command \"\\x1b[2J\""});
}

TEST(ScenarioValues, IntFloatBoolTextNoneAndVectors) {
    // `quoted` decides the kind before the content does: 3 is an integer and "3" is text, none is
    // no value and "none" is a word of four letters.
    auto value = [](const char* text, bool quoted = false) {
        return rt::scenario::parseValue(Word{text, quoted});
    };
    EXPECT_EQ(value("3").kind(), rt::ValueKind::Int);
    EXPECT_EQ(value("-12").asInt(), -12);
    EXPECT_EQ(value("0.5").kind(), rt::ValueKind::Float);
    EXPECT_FLOAT_EQ(value("-34.32").asFloat(), -34.32f);
    EXPECT_FLOAT_EQ(value("1e3").asFloat(), 1000.0f);
    EXPECT_EQ(value("true").asBool(), true);
    EXPECT_EQ(value("false").asBool(), false);
    EXPECT_TRUE(value("none").isNone());
    EXPECT_EQ(value("none", true).asString(), "none");
    EXPECT_EQ(value("3", true).kind(), rt::ValueKind::String);
    EXPECT_TRUE(value("1,-2.5,3").matches(rt::Vec3{1, -2.5f, 3}));
    // The keywords are lower case only, and a vector needs exactly three numbers. 99999999999 does
    // not fit a 32-bit integer and is refused, not turned into a float; 1e99 is beyond the largest
    // float, about 3.4e38.
    for (const char* bad : {"abc", "True", "nan", "inf", "+3", "99999999999", "1,2", "1,2,x", "1e99"})
        EXPECT_THROW(value(bad), ScriptError) << bad;
}

TEST(ScenarioValues, SecondsAreNumbersFromZeroToAnHour) {
    EXPECT_DOUBLE_EQ(rt::scenario::parseSeconds(Word{"2.5"}), 2.5);
    EXPECT_DOUBLE_EQ(rt::scenario::parseSeconds(Word{"0"}), 0);
    // 3601 is one second over the hour. The last one is a good number in quotes, which makes it
    // text and no longer a number.
    for (Word bad : {Word{"-1"}, Word{"soon"}, Word{"3601"}, Word{"2", true}})
        EXPECT_THROW(rt::scenario::parseSeconds(bad), ScriptError) << bad.text;
}

// One line of script and the message it must give, without the file name and line number, which
// the test puts in front. Both are bare pointers, so a text that is not a literal must outlive the
// tests, as the two long strings below do at namespace scope.
struct BadLine {
    const char* line;
    const char* message;
};

class ScenarioParse : public ::testing::TestWithParam<BadLine> {};

// Each `not` brings its own space, so the result can be put straight in front of a condition;
// nots(2) is "not not ".
std::string nots(int count) {
    std::string words;
    for (int i = 0; i < count; ++i) words += "not ";
    return words;
}

// About 180 KB on one line: deep enough to overflow a stack that parsed each `not` into the next.
const std::string kThousandsOfNots = "expect " + nots(45000) + "scene \"Other\"";
// One more than the eight allowed, and in a run-until, so the limit is checked for both commands
// that take a condition.
const std::string kNineNots = "run-until " + nots(9) + "scene \"Other\" 1";

TEST_P(ScenarioParse, ABadLineStopsTheScriptBeforeAnythingRuns) {
    fixture::FixtureWorld f;
    std::string text = std::string("set int Before 1\nstart\n") + GetParam().line + "\n";
    fixture::Played p = fixture::play(f.world, text);
    EXPECT_EQ(p.exitCode, 2);
    // Many lines of the table leave the script without any expectation, and still there is one
    // error: a script with a bad line is not also told that it expects nothing.
    ASSERT_EQ(p.errors.size(), 1u);
    EXPECT_EQ(p.errors[0], std::string("test.scenario:3: ") + GetParam().message);
    // Had the lines been played as they were read, the key would be stored and a scene would be
    // current by now.
    EXPECT_FALSE(f.world.prefs().hasKey("Before"));
    EXPECT_EQ(f.world.scenes().current(), "");
}

// Names, argument counts, ranges and the types of members are all checked here with no scene
// started, so a mistyped member or a text compared with an integer is found without playing up to
// it. Some messages follow from how a line is cut: run-until takes its last word as the seconds,
// so `run-until scene "Other"` complains that "Other" is not a number. Several entries sit just
// past a limit: finger 10, a seed of 2 to the power of 64, a digest of 17 digits. A new command
// should bring its own bad lines here.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScenarioParse,
    ::testing::Values(
        BadLine{"tapp Probe.Add", "unknown command \"tapp\""},
        BadLine{"\"run\" 3", "a line starts with a command, not a quoted text"},
        BadLine{"run", "expects run SECONDS"}, BadLine{"run 2 3", "expects run SECONDS"},
        BadLine{"run later", "\"later\" is not a number of seconds"},
        BadLine{"set int Score 1.5", "1.5 is not an integer"},
        BadLine{"set bool Score true", "expects set int|float|string KEY VALUE"},
        BadLine{"set string Name bare",
                "\"bare\" is not a value (a number, true, false, none, x,y,z or a quoted text)"},
        BadLine{"online maybe", "expects online yes|no"},
        BadLine{"platform Amiga", "unknown platform Amiga (one of Linux, Windows, MacOS, Android, IPhone)"},
        BadLine{"remote AdsStatus none", "a remote setting needs a value, not none"},
        BadLine{"start Nowhere", "no scene named \"Nowhere\" in the scene list"},
        BadLine{"hold jump 1", "unknown key jump (back, up, down, left, right, brake or camera)"},
        BadLine{"back now", "expects back (nothing after it)"},
        BadLine{"tap Probe", "\"Probe\" names no member; write Class.member"},
        BadLine{"tap Prob.Add", "unknown class \"Prob\""},
        BadLine{"tap Probe.Ad", "Probe has no member \"Ad\" (in Probe.Ad)"},
        BadLine{"tap Probe.count", "Probe.count is not a method"},
        BadLine{"tap Probe.AddMany", "Probe.AddMany takes an integer; give it after the name"},
        BadLine{"tap Probe.AddMany x",
                "\"x\" is not a value (a number, true, false, none, x,y,z or a quoted text)"},
        BadLine{"tap Probe.AddMany 1.5", "Probe.AddMany takes an integer, not 1.5"},
        BadLine{"tap Probe.Add 1", "Probe.Add takes no argument"},
        BadLine{"tap Probe.instance.Add",
                "Probe.instance.Add: a button calls a method of its own class; write Class.method"},
        BadLine{"call Probe.title.Nope", "Text has no member \"Nope\" (in Probe.title.Nope)"},
        BadLine{"expect", "expects a condition"},
        BadLine{"expect sceen \"Other\"", "unknown expectation \"sceen\""},
        BadLine{"expect scene \"Nowhere\"", "no scene named \"Nowhere\" in the scene list"},
        BadLine{"expect Probe.count \"three\"", "Probe.count holds an integer, not \"three\""},
        BadLine{"expect Probe.ready 1", "Probe.ready holds true or false, not 1"},
        BadLine{"expect Probe.target \"Panel\"", "Probe.target holds a reference (none), not \"Panel\""},
        BadLine{"expect Probe.items 3", "Probe.items is a list; name an index from 0"},
        BadLine{"expect Probe.items.x 3", "Probe.items is a list; the next step is an index from 0"},
        BadLine{"expect Probe.count.x 3", "Probe.count holds an integer; nothing follows it"},
        BadLine{"expect Probe.offset.w 3", "Probe.offset is a vector: only x, y or z may follow it"},
        BadLine{"expect Probe.target.0 3", "Probe.target is not a list, so 0 cannot index it"},
        BadLine{"expect Probe.target.activ true",
                "SceneObject has no member \"activ\" (in Probe.target.activ)"},
        BadLine{"expect Probe.AddMany 3", "Probe.AddMany takes an argument; use call to run it"},
        BadLine{"expect Probe.Add.x 3", "Probe.Add is a method; nothing follows it"},
        BadLine{"expect SceneObject.name \"x\"",
                "\"SceneObject.name\" must start at a component class, not at SceneObject"},
        BadLine{"expect Probe..count 3", "\"Probe..count\" has an empty step"},
        BadLine{"expect has \"Canvas\" Canvass", "unknown class Canvass"},
        BadLine{"expect timescale fast",
                "\"fast\" is not a value (a number, true, false, none, x,y,z or a quoted text)"},
        BadLine{"expect timescale true", "true is not a number"},
        BadLine{"expect not", "expects a condition"},
        BadLine{kThousandsOfNots.c_str(), "nests 45000 `not` in one another; at most 8 may be"},
        BadLine{kNineNots.c_str(), "nests 9 `not` in one another; at most 8 may be"},
        BadLine{"expect quit now", "expects quit (nothing after it)"},
        BadLine{"run-until scene \"Other\"", "\"Other\" is not a number of seconds"},
        BadLine{"run-until scene \"Other\" x", "\"x\" is not a number of seconds"},
        BadLine{"run-until 5", "expects run-until CONDITION SECONDS"},
        BadLine{"screenshot", "expects screenshot \"PATH\""},
        BadLine{"press Canvas/Go",
                "press takes an object's path in quotes or a screen point X Y, not Canvas/Go"},
        BadLine{"release here", "release takes an object's path in quotes or a screen point X Y, not here"},
        BadLine{"press 10 20 finger 10", "a finger is a number from 0 to 9, not 10"},
        BadLine{"touch 10 \"high\"", "Y must be a number, not \"high\""},
        BadLine{"touch", "touch takes an object's path in quotes or a screen point X Y, not nothing"},
        BadLine{"drag 1 2 3 finger", "expects drag DX DY SECONDS [finger N]"},
        BadLine{"drag 10 \"left\" 1", "DY must be a number, not \"left\""},
        BadLine{"show everything", "show takes frames or screenshots, not everything"},
        BadLine{"screen 0 640", "a screen side is a whole number of pixels from 1 to 16384, not 0"},
        BadLine{"screen 960.5 640", "a screen side is a whole number of pixels from 1 to 16384, not 960.5"},
        BadLine{"expect log \"never closed", "a quoted text is not closed"},
        BadLine{"background now", "expects background (nothing after it)"},
        BadLine{"foreground 2", "expects foreground (nothing after it)"},
        BadLine{"low-memory 1", "expects low-memory (nothing after it)"},
        BadLine{"tilt", "expects tilt DEGREES (clockwise positive, -180 to 180)"},
        BadLine{"tilt left", "\"left\" is not a value (a number, true, false, none, x,y,z or a quoted text)"},
        BadLine{"tilt \"20\"", "expects tilt DEGREES (clockwise positive, -180 to 180)"},
        BadLine{"tilt 200", "200 is beyond a half turn (-180 to 180 degrees)"},
        BadLine{"expect background now", "expects background (nothing after it)"},
        BadLine{"expect audio playing", "expects audio paused"},
        BadLine{"seed -1", "a seed is a whole number from 0 to 18446744073709551615, not -1"},
        BadLine{"seed 18446744073709551616",
                "a seed is a whole number from 0 to 18446744073709551615, not 18446744073709551616"},
        BadLine{"frame 1.5", "a frame is a whole number from 0 to 18446744073709551615, not 1.5"},
        BadLine{"frame", "expects frame N"},
        BadLine{"key-down gas", "unknown key gas (back, up, down, left, right, brake or camera)"},
        BadLine{"key-up", "expects key-up KEY"},
        BadLine{"finger-down 10", "expects finger-down X Y [finger N]"},
        BadLine{"finger-move 1 2 finger 12", "a finger is a number from 0 to 9, not 12"},
        BadLine{"finger-up \"Canvas/Go\"", "expects finger-up X Y [finger N]"},
        BadLine{"steer 1.5", "expects steer AXIS (-1, full left, to 1, full right), not 1.5"},
        BadLine{"expect positions 12345678901234567",
                "a digest is up to 16 hexadecimal digits, not 12345678901234567"},
        BadLine{"safe-area 0 0 40", "expects safe-area LEFT TOP RIGHT BOTTOM"},
        BadLine{"safe-area 0 -1 0 0", "a margin is a whole number of pixels from 0 to 16384, not -1"},
        BadLine{"expect positions x1", "a digest is up to 16 hexadecimal digits, not x1"}));

TEST(ScenarioParseWhole, EveryBadLineIsReportedWithItsNumber) {
    fixture::FixtureWorld f;
    fixture::Played p = fixture::play(f.world,
                                      "# a comment\n"
                                      "\n"
                                      "frobnicate\n"
                                      "start\n"
                                      "   # an indented comment\n"
                                      "expect Probe.nope 1\n"
                                      "run 1 # plays a second\n"
                                      "run -1\n");
    EXPECT_EQ(p.exitCode, 2);
    EXPECT_EQ(p.errors, (std::vector<std::string>{
                            "test.scenario:3: unknown command \"frobnicate\"",
                            "test.scenario:6: Probe has no member \"nope\" (in Probe.nope)",
                            "test.scenario:8: \"-1\" is not a number of seconds",
                        }));
}

// A script that checks nothing would pass whatever the game did: it is refused as it is read, and
// nothing of it runs or is stored.
TEST(ScenarioParseWhole, AScriptThatExpectsNothingIsRefused) {
    // From nothing but comments to a script that really plays. `start` and `tap` can fail and are
    // counted when they pass, but they do not count as expecting something, so the last two are
    // refused as well.
    const char* scripts[] = {
        "# nothing here\n\n   \n# at all\n",
        "set int Level 3\nonline no\n",
        "start\nrun 1\n",
        "start\ntap Probe.Add\ncall Probe.Add\n",
    };
    for (const char* text : scripts) {
        SCOPED_TRACE(text);
        fixture::FixtureWorld f;
        fixture::Played p = fixture::play(f.world, text);
        EXPECT_EQ(p.exitCode, 2);
        // The message carries no line number because it is about the script as a whole.
        EXPECT_EQ(p.errors,
                  std::vector<std::string>{
                      "test.scenario expects nothing: it has no expect, run-until or screenshot line"});
        // Neither the `set` nor the `start` of these scripts has left a trace.
        EXPECT_EQ(f.world.prefs().getInt("Level"), 0);
        EXPECT_EQ(f.world.clock().frameCount(), 0u);
    }
    // A single expect or a single run-until is enough for a script to be accepted, and exit code 0
    // means that all of it passed.
    for (const char* text : {"start\nexpect scene \"Fixture\"\n", "start\nrun-until scene \"Fixture\" 1\n"}) {
        fixture::FixtureWorld f;
        EXPECT_EQ(fixture::play(f.world, text).exitCode, 0) << text;
    }
}

TEST(ScenarioCommandSet, AFeatureAddsItsOwnCommandsAndConditions) {
    rt::scenario::CommandSet commands = rt::scenario::CommandSet::standard();
    // The function given here runs while the script is read: it checks the words and returns the
    // Step that does the work later, when the script plays. A mistake in the arguments is thus
    // found before anything runs.
    commands.addCommand("bump", [](rt::scenario::Args args, const rt::scenario::ParseContext&) {
        // Exactly one argument, given as the least and the most. The text is the usage shown after
        // "expects" in the error.
        args.expectCount(1, 1, "bump KEY");
        std::string key = args[0].text;
        // The step runs after this function has returned, so it holds its own copy of the key.
        return rt::scenario::Step([key](rt::scenario::Session& s) {
            s.world().prefs().setInt(key, s.world().prefs().getInt(key) + 1);
        });
    });
    commands.addCondition("even", [](rt::scenario::Args args, const rt::scenario::ParseContext&) {
        args.expectCount(1, 1, "even KEY");
        std::string key = args[0].text;
        // A condition returns whether it holds and what it found, as text. It knows nothing of
        // `not`: the caller turns the result round and puts the text after "found" in the message.
        return rt::scenario::Condition([key](rt::scenario::Session& s) {
            int v = s.world().prefs().getInt(key);
            return rt::scenario::Check{v % 2 == 0, std::to_string(v)};
        });
    });
    fixture::FixtureWorld f;
    fixture::Played p = fixture::play(
        f.world, "bump N\nexpect not even N\nbump N\nexpect even N\nexpect even N x\n", nullptr, commands);
    EXPECT_EQ(p.errors, std::vector<std::string>{"test.scenario:5: expects even KEY"});
    p = fixture::play(f.world, "bump N\nexpect not even N\nbump N\nexpect even N\nexpect not even N\n",
                      nullptr, commands);
    // N goes from 0 to 1, which is odd, and then to 2. Had the refused script run, the value found
    // here would be 4.
    EXPECT_EQ(p.failures, std::vector<std::string>{"test.scenario:5: expected not even N, found 2"});
    // The bumps are not counted as checks: three expectations give 2 passed and 1 failed.
    EXPECT_EQ(p.output, "test.scenario:5: expected not even N, found 2\n2 passed, 1 failed\n");

    // The standard set already has both of these names. The error is a CheckFailure and not a
    // ScriptError, as it comes from the C++ code that builds the set and not from a line of a
    // script.
    EXPECT_THROW(commands.addCommand("tap", nullptr), rt::CheckFailure);
    EXPECT_THROW(commands.addCondition("scene", nullptr), rt::CheckFailure);
}

}  // namespace
