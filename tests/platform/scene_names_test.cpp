// The names a loaded scene holds are checked against the game's lists as it takes over: each miss is one
// error in the log, naming the scene, the holder and the name, and the scene still loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/scene_object.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace {

class Loader final : public rt::Component {
    RT_CLASS(Loader)
public:
    // names and clips apply to the field or method described just before them, so reordering this
    // chain changes what is checked. ownClips instead concerns the Animation on the component's
    // own object, while clips on door concerns the one on the object it refers to.
    static void describe(rt::Describer<Loader>& d) {
        d.base<rt::Component>()
            .field("nextScene", &Loader::nextScene)
            .names(rt::NameKind::Scene)
            .field("savedUnder", &Loader::savedUnder)
            .names(rt::NameKind::Key)
            .field("door", &Loader::door)
            .clips({"Open", "Close"})
            .method("Go", &Loader::go)
            .names(rt::NameKind::Scene)
            .ownClips({"Idle"});
    }
    std::string nextScene;
    std::string savedUnder;
    rt::Ref<rt::SceneObject> door;
    // The body can stay empty: the test is about the scene name bound to the listener, which is
    // checked without a click.
    void go(std::string) {}
};

rt::AnimationClip clip(const char* name) {
    return {.name = name, .length = 1};
}

// Builds the scene the test asks for: `good` holds only names the lists have.
void buildFixture(rt::SceneBuilder& b, bool good) {
    rt::SceneObject& door = b.object("Door");
    auto& doorClips = door.addComponent<rt::Animation>();
    doorClips.addClip(clip("Open"));
    // The bad scene leaves out Close but keeps Open, so only one of the two clips listed for door
    // is missed.
    if (good) doorClips.addClip(clip("Close"));
    rt::SceneObject& logic = b.object("Logic");
    logic.setTag(good ? "Hardle" : "Hardel");
    auto& own = logic.addComponent<rt::Animation>();
    own.addClip(clip(good ? "Idle" : "Idel"));
    // In the bad scene the default, Iddle, matches neither the clip that is there, Idel, nor the
    // one Loader needs, Idle. This yields two separate errors, one for defaultClip and one for the
    // clip Loader plays.
    own.defaultClip = good ? "Idle" : "Iddle";
    auto& loader = logic.addComponent<Loader>();
    loader.nextScene = good ? "Menu" : "Manu";
    loader.savedUnder = good ? "Level" : "Levle";
    loader.door = &door;
    b.object("Play").addComponent<rt::Button>().addListener(loader, &Loader::go, good ? "Menu" : "Nowhere");
}

class SceneNamesTest : public ::testing::Test {
protected:
    // Scene names are checked against the scene list itself, so Menu exists, empty, only to be a
    // valid target. Tags and preference keys have no such list and are declared by hand.
    SceneNamesTest() {
        world.scenes().add("Good", [](rt::SceneBuilder& b) { buildFixture(b, true); });
        world.scenes().add("Bad", [](rt::SceneBuilder& b) { buildFixture(b, false); });
        world.scenes().add("Menu", [](rt::SceneBuilder&) {});
        world.names().declare(rt::NameKind::Tag, "Hardle");
        world.names().declare(rt::NameKind::Key, "Level");
    }
    // Keeps the order of the log, which the comparison of the bad scene depends on.
    std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (const rt::LogLine& l : world.log().lines())
            if (l.level == rt::LogLevel::Error) out.push_back(l.text);
        return out;
    }
    rt::World world;
};

TEST_F(SceneNamesTest, ASceneOfKnownNamesLoadsQuietly) {
    world.scenes().load("Good");
    // load only asks for the scene; it takes over, and its names are checked, during this frame.
    world.tick(1.0f / 60);
    EXPECT_EQ(world.scenes().current(), "Good");
    EXPECT_EQ(errors(), std::vector<std::string>{});
}

TEST_F(SceneNamesTest, EachUnknownNameIsOneErrorAsTheSceneTakesOver) {
    world.scenes().load("Bad");
    world.tick(1.0f / 60);
    EXPECT_EQ(world.scenes().current(), "Bad") << "the scene loads all the same";
    const std::string s = "Scene \"Bad\": ";
    // Seven misses give seven errors, compared in order: first the tag, then the components of
    // Logic in the order they were added, then the button's listener. Neighbouring string pieces
    // without a comma between them form one message, so a comma added there would split an entry
    // in two.
    EXPECT_EQ(
        errors(),
        (std::vector<std::string>{
            s + "\"Logic\" is tagged \"Hardel\", which is not one of the game's tags",
            s + "Animation.defaultClip on \"Logic\" names the clip \"Iddle\", which is not in the Animation "
                "of "
                "\"Logic\"",
            s + "Loader on \"Logic\" plays the clip \"Idle\", which the object's Animation does not have",
            s + "Loader.nextScene on \"Logic\" names the scene \"Manu\", which is not in the scene list",
            s + "Loader.savedUnder on \"Logic\" names the preference key \"Levle\", which is not in the "
                "game's "
                "preference keys",
            s + "Loader.door on \"Logic\" names the clip \"Close\", which is not in the Animation of "
                "\"Door\"",
            s + "the click listener of \"Play\" (Loader.Go) names the scene \"Nowhere\", which is not in the "
                "scene "
                "list",
        }));
}

// No tag is declared in this world, and the tag check stays silent. Once a game declares its tags,
// as the fixture above does, an unlisted tag is an error.
TEST_F(SceneNamesTest, AWorldWithoutTagsOfTheGameTakesAnyTag) {
    rt::World bare;
    bare.scenes().add("Tagged", [](rt::SceneBuilder& b) { b.object("Thing").setTag("Anything"); });
    bare.scenes().load("Tagged");
    bare.tick(1.0f / 60);
    EXPECT_FALSE(bare.log().contains(rt::LogLevel::Error, "tagged"));
}

}  // namespace
