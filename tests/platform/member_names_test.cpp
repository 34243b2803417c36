// Delayed calls and routines named by member pointer: the pointer maps to the described name, so code and
// scripts meet on one name, and a member the class does not describe is a programmer's error at the call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scheduler.h"
#include "platform/world.h"

namespace {

// Blinker and Writer describe their methods and routines by name, and the tests mix member
// pointers with those names when they start, query and cancel, to show that both lead to the same
// entry. The fixture ticks one world at 60 frames a second, so delays are checked by counting
// calls and letters.
class Blinker : public rt::Component {
    RT_CLASS(Blinker)
public:
    static void describe(rt::Describer<Blinker>& d) {
        d.base<rt::Component>().method("Blink", &Blinker::blink);
    }
    int blinks = 0;
    void blink() { ++blinks; }
};

class Writer final : public Blinker {
    RT_CLASS(Writer)
public:
    static void describe(rt::Describer<Writer>& d) {
        // Naming Blinker as the base lets a Writer find "Blink" too. notDescribed is left out on
        // purpose for the error test.
        d.base<Blinker>().method("Ding", &Writer::ding).routine("TypeText", &Writer::typeText);
    }
    std::string shown;
    int dings = 0;
    void ding() { ++dings; }
    void notDescribed() {}
    // The text is taken by value because the routine outlives the call that starts it: a reference
    // to the caller's temporary string would dangle after the first wait.
    rt::Routine typeText(std::string text, float every) {
        for (char c : text) {
            shown += c;
            co_await rt::seconds(every);
        }
    }
};

class MemberNamesTest : public ::testing::Test {
protected:
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.12 s is 7.2 frames, so 7 are run.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) world.tick(1.0f / 60);
    }
    rt::World world;
    // Must stay below world, since members are initialised in the order they are declared.
    Writer& writer = world.createObject("writer").addComponent<Writer>();
};

TEST_F(MemberNamesTest, ADelayedCallByMemberIsTheDescribedNameAlsoForAMethodOfABase) {
    writer.invoke(&Writer::ding, 0.5);
    writer.invokeRepeating(&Blinker::blink, 0.1, 0.1);
    EXPECT_TRUE(writer.isInvoking("Ding"));
    EXPECT_TRUE(writer.isInvoking(&Writer::ding));
    // 33 frames reach 0.55 s: the ding at 0.5 has run once and the blinks at 0.1 to 0.5 five
    // times.
    run(0.55);
    EXPECT_EQ(writer.dings, 1);
    EXPECT_EQ(writer.blinks, 5);
    writer.cancelInvoke("Blink");
    EXPECT_FALSE(writer.isInvoking(&Blinker::blink));
    writer.invoke(&Writer::ding, 0.5);
    writer.cancelInvoke(&Writer::ding);
    run(1);
    EXPECT_EQ(writer.dings, 1);
    EXPECT_EQ(writer.blinks, 5);
}

TEST_F(MemberNamesTest, ARoutineWithArgumentsRunsUnderItsDescribedName) {
    writer.startRoutine(&Writer::typeText, std::string("abc"), 0.1f);
    EXPECT_EQ(writer.shown, "a") << "a routine runs up to its first wait at once";
    run(0.12);
    EXPECT_EQ(writer.shown, "ab");
    writer.stopRoutine("TypeText");
    run(1);
    EXPECT_EQ(writer.shown, "ab");
    writer.startRoutine(&Writer::typeText, std::string("xyz"), 0.1f);
    // Stopped during its first wait, the routine has added only the "x".
    writer.stopRoutine(&Writer::typeText);
    run(1);
    EXPECT_EQ(writer.shown, "abx");
    // By name it cannot be given its arguments.
    writer.startRoutine("TypeText");
    EXPECT_TRUE(
        world.log().contains(rt::LogLevel::Error, "Writer: the routine \"TypeText\" takes arguments"));
    EXPECT_EQ(world.scheduler().routineCount(), 0u);
}

TEST_F(MemberNamesTest, AnUndescribedMemberIsAProgrammersErrorAtTheCall) {
    EXPECT_THROW(writer.invoke(&Writer::notDescribed, 1), rt::CheckFailure);
    // Called a second time to read the message, which the check above does not look at.
    try {
        writer.invoke(&Writer::notDescribed, 1);
    } catch (const rt::CheckFailure& e) {
        EXPECT_STREQ(e.what(), "Writer: the method handed to invoke is not in Writer::describe");
    }
    // The failed calls must not leave an entry behind under an empty name.
    EXPECT_FALSE(writer.isInvoking(""));
}

TEST_F(MemberNamesTest, ARoutineOnAnInactiveObjectDoesNotStart) {
    writer.object().setActive(false);
    writer.startRoutine(&Writer::typeText, std::string("abc"), 0.1f);
    // Not even the part before the first wait has run, or an "a" would show.
    EXPECT_EQ(writer.shown, "");
    EXPECT_TRUE(world.log().contains(rt::LogLevel::Warning, "routine \"TypeText\" not started"));
}

}  // namespace
