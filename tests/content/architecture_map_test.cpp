// docs/architecture.md carries a table of every component class, its folder and the scenes that place
// it. The table is the game's own: this test builds every scene and compares; when they differ it
// prints the table as it should read.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/scene_object.h"
#include "progress/keys.h"
#include "support/game_world.h"
#include "support/repository_paths.h"

namespace {

const std::string kMap = test_support::sourceDir() + "/docs/architecture.md";
constexpr const char* kBegin = "<!-- component table: kept by tests/content/architecture_map_test.cpp -->\n";
constexpr const char* kEnd = "<!-- end of the component table -->";

std::string documentedTable() {
    std::ifstream in(kMap);
    std::ostringstream text;
    text << in.rdbuf();
    std::string doc = text.str();
    size_t begin = doc.find(kBegin), end = doc.find(kEnd);
    if (begin == std::string::npos || end == std::string::npos || end < begin) return {};
    begin += std::string(kBegin).size();
    return doc.substr(begin, end - begin);
}

// Every registered component class, the folder that registers it, and the scenes whose objects carry one
// (of it or of a class derived from it) as the scene takes over.
std::string builtTable() {
    const std::vector<std::string> scenes = test_support::sceneNames();
    std::map<const rt::ClassInfo*, std::vector<std::string>> placedIn;
    test_support::GameWorld registry;
    for (const std::string& scene : scenes) {
        test_support::GameWorld played;
        played.world.prefs().setInt(game::key::kLevel, 1);  // the level scene opens the level chosen
        played.open(scene);
        std::set<const rt::ClassInfo*> here;
        for (const auto& o : played.world.objects())
            for (const auto& c : o->components())
                for (const rt::ClassInfo* info : registry.world.classes().all())
                    if (c->classInfo().isA(*info)) here.insert(info);
        for (const rt::ClassInfo* info : here) placedIn[info].push_back(scene);
    }
    const rt::ClassRegistry& classes = registry.world.classes();
    std::vector<const rt::ClassInfo*> rows = classes.all();
    std::erase(rows, &rt::classInfoOf<rt::SceneObject>());  // described, but no component
    // The runtime core, the driving kit, then the game folders as the build lists them; by name within
    // a folder.
    std::vector<std::string> folders{"platform", "platform/drive"};
    for (const rt::ClassInfo* info : rows)
        if (std::find(folders.begin(), folders.end(), classes.folderOf(*info)) == folders.end())
            folders.emplace_back(classes.folderOf(*info));
    auto rank = [&](const rt::ClassInfo* i) {
        return std::find(folders.begin(), folders.end(), classes.folderOf(*i)) - folders.begin();
    };
    std::sort(rows.begin(), rows.end(), [&](const rt::ClassInfo* a, const rt::ClassInfo* b) {
        return rank(a) != rank(b) ? rank(a) < rank(b) : a->name() < b->name();
    });
    std::string table = "| Class | Folder | Scenes that place it |\n| --- | --- | --- |\n";
    for (const rt::ClassInfo* info : rows) {
        std::string where;
        for (const std::string& scene : placedIn[info]) where += (where.empty() ? "" : ", ") + scene;
        table += "| `" + std::string(info->name()) + "` | `src/" + std::string(classes.folderOf(*info)) +
                 "/` | " + (where.empty() ? "—" : where) + " |\n";
    }
    return table;
}

TEST(ArchitectureMap, TheTableOfComponentClassesIsTheGamesOwn) {
    std::string built = builtTable();
    EXPECT_EQ(documentedTable(), built) << "docs/architecture.md should hold, between its markers:\n"
                                        << built;
}

}  // namespace
