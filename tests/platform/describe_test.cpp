// What describe() lists: fields through bases, properties, and methods of any number of arguments.
#include <gtest/gtest.h>

#include "platform/world.h"

namespace {

class Described : public rt::Component {
    RT_CLASS(Described)
public:
    // The names given here are the ones that lookups and callMethod use: "Add" reaches add. The
    // static instance is listed in the same way as the member count.
    static void describe(rt::Describer<Described>& d) {
        d.base<rt::Component>()
            .field("count", &Described::count)
            .field("instance", &Described::instance)
            .method("Add", &Described::add)
            .method("Place", &Described::place)
            .method("Twice", &Described::twice);
    }
    // A static outlives any one world, so the runtime has to clear it when the world ends.
    static inline rt::Ref<Described> instance;
    int count = 0;
    std::string where;
    void add(int n) { count += n; }
    // Joins all three arguments into one text so that a single comparison checks their order and
    // types: "bay", 0.5 and 2 give int(5.0) = 5 and so "bay@5x2".
    void place(std::string name, float at, int times) {
        where = name + "@" + std::to_string(int(at * 10)) + "x" + std::to_string(times);
    }
    int twice() const { return count * 2; }
};

TEST(DescribeTest, MethodsTakeNoneOneOrSeveralArguments) {
    rt::World world;
    auto& d = world.createObject("d").addComponent<Described>();
    const rt::ClassInfo& info = d.classInfo();
    EXPECT_TRUE(world.callMethod(d, "Add", 3));
    EXPECT_EQ(d.count, 3);
    ASSERT_NE(info.method("Place"), nullptr);
    // A method with several parameters takes a single List value, and parameters holds the kind
    // expected at each position.
    EXPECT_EQ(info.method("Place")->argument, rt::ValueKind::List);
    EXPECT_EQ(info.method("Place")->parameters,
              (std::vector<rt::ValueKind>{rt::ValueKind::String, rt::ValueKind::Float, rt::ValueKind::Int}));
    EXPECT_TRUE(world.callMethod(d, "Place", rt::Value::List{"bay", 0.5f, 2}));
    EXPECT_EQ(d.where, "bay@5x2");
    EXPECT_FALSE(world.callMethod(d, "Place", rt::Value::List{"bay", 0.5f})) << "too few arguments";
    EXPECT_TRUE(world.log().contains(rt::LogLevel::Error, "Described.Place: expects 3 arguments"));
    // The count is right but the first kind is wrong: the number 1 is not turned into a text.
    EXPECT_FALSE(world.callMethod(d, "Place", rt::Value::List{1, 0.5f, 2})) << "a number for a text";
    // No argument is passed as an empty value. The count is still 3 from Add, so the result is 6.
    EXPECT_TRUE(info.method("Twice")->call(d, {}).matches(6));
}

TEST(DescribeTest, FieldsOfBasesAndStaticsAreFoundAndStaticsClearWithTheWorld) {
    {
        rt::World world;
        auto& d = world.createObject("d").addComponent<Described>();
        Described::instance = &d;
        const rt::ClassInfo& info = d.classInfo();
        EXPECT_TRUE(info.field("enabled")->get(&d).matches(true)) << "from the Component base";
        // A static field belongs to no object, so it is read with a null one.
        EXPECT_EQ(info.field("instance")->get(nullptr).asObject(), &d);
        EXPECT_TRUE(info.field("count")->set(&d, 4));
        EXPECT_EQ(d.count, 4);
        // A value of the wrong kind is refused with false, not converted.
        EXPECT_FALSE(info.field("count")->set(&d, "four"));
    }
    EXPECT_FALSE(Described::instance) << "a later world does not see this one's objects";
}

}  // namespace
