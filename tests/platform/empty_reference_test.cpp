// An empty reference is reported by the name a script would follow to it, wherever the failing code
// reached it from: its own field, a class's static instance, another reference, a list element.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/world.h"

namespace {

class Panel final : public rt::Component {
    RT_CLASS(Panel)
public:
    static void describe(rt::Describer<Panel>& d) {
        d.base<rt::Component>()
            .field("instance", &Panel::instance)
            .field("source", &Panel::source)
            .field("items", &Panel::items);
    }
    static inline rt::Ref<Panel> instance;
    rt::Ref<rt::SceneObject> source;
    std::vector<rt::Ref<rt::SceneObject>> items;
    void awake() override { instance = this; }
};

class User final : public rt::Component {
    RT_CLASS(User)
public:
    static void describe(rt::Describer<User>& d) {
        d.base<rt::Component>().field("panel", &User::panel).field("own", &User::own);
    }
    enum class Way { Own, Static, Through, ListElement, LocalCopy } way = Way::Own;
    rt::Ref<Panel> panel;
    rt::Ref<rt::SceneObject> own;
    void update() override {
        switch (way) {
            case Way::Own:
                own->setActive(false);
                break;
            case Way::Static:
                Panel::instance->source->setActive(false);
                break;
            case Way::Through:
                panel->source->setActive(false);
                break;
            case Way::ListElement:
                panel->items[1]->setActive(false);
                break;
            case Way::LocalCopy: {
                rt::Ref<rt::SceneObject> copy = panel->source;
                copy->setActive(false);
                break;
            }
        }
    }
};

TEST(EmptyReferenceTest, TheReportNamesTheWayToTheField) {
    struct Case {
        User::Way way;
        std::string message;
    };
    const Case cases[] = {
        {User::Way::Own, "User.update: reference User.own is none"},
        {User::Way::Static, "User.update: reference Panel.instance.source is none"},
        {User::Way::Through, "User.update: reference User.panel.source is none"},
        {User::Way::ListElement, "User.update: reference User.panel.items.1 is none"},
        // A copy is not a field: the plain message, still with the component and the object.
        {User::Way::LocalCopy, "User.update: dereferenced an empty reference (on \"user\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        rt::World world;
        rt::SceneObject& shown = world.createObject("shown");
        Panel& panel = world.createObject("panel").addComponent<Panel>();
        panel.items = {rt::Ref<rt::SceneObject>(shown), {}};
        User& user = world.createObject("user").addComponent<User>();
        user.way = c.way;
        // Reached only through the class's instance, it is named that way.
        if (c.way != User::Way::Static) user.panel = &panel;
        world.tick(1.0f / 60);
        std::string errors;
        for (const rt::LogLine& line : world.log().lines()) errors += line.text + "\n";
        EXPECT_TRUE(world.log().contains(rt::LogLevel::Error, c.message)) << errors;
    }
}

}  // namespace
