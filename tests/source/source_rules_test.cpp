// The rules of the source tree that the build alone cannot hold: includes follow the arrows even in a
// header no file of its own layer includes, the runtime names nothing of the game, and every described
// class is registered by its folder. The layers are the build's own (CMakeLists.txt).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/repository_paths.h"
#include "support/source_tree.h"

namespace fs = std::filesystem;

namespace {

const fs::path& kSrc = source_tree::kSrc;

std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, by);) out.push_back(part);
    return out;
}

const std::string kDrive = "platform/drive";

// Each folder of src/ and the layer it is in; a layer may use its own folders and those below. The
// driving kit is a folder of its own inside platform/, a layer above the runtime core.
struct Layers {
    std::map<std::string, int> rank;  // platform 0, platform/drive 1, the game folders 2, content 3, app 4
    Layers() {
        rank["platform"] = 0;
        rank[kDrive] = 1;
        for (const std::string& f : split(GH_GAME_FOLDERS, ',')) rank[f] = 2;
        rank["content"] = 3;
        rank["app"] = 4;
    }
    bool isFolder(const std::string& f) const { return rank.count(f) > 0; }
    static const char* layerName(int r) {
        static const char* names[] = {"the runtime core", "the driving kit", "the game folders", "content",
                                      "app"};
        return names[r];
    }
};

using source_tree::read;
using source_tree::sources;

// The folder of src/ a path names (a file's, or an include's), the driving kit counted apart.
std::string folderOfName(const fs::path& name) {
    const std::string text = name.generic_string();
    if (text.rfind(kDrive + "/", 0) == 0) return kDrive;
    return name.begin()->string();
}

std::string folderOf(const fs::path& file) {
    return folderOfName(fs::relative(file, kSrc));
}

std::string shown(const fs::path& file) {
    return "src/" + fs::relative(file, kSrc).generic_string();
}

// A file taken apart the way the rules need it: its string literals, and the words of the rest (code
// and comments).
struct Lexed {
    std::vector<std::string> literals;
    std::set<std::string> words;
};

Lexed lex(const std::string& text) {
    Lexed out;
    std::string word;
    auto endWord = [&] {
        if (!word.empty()) out.words.insert(word);
        word.clear();
    };
    auto wordsOf = [&](size_t from, size_t to) {
        for (size_t j = from; j < to; ++j) {
            if (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_')
                word += text[j];
            else
                endWord();
        }
        endWord();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Comments hold words, not literals: an apostrophe there starts nothing.
        if (c == '/' && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '*')) {
            endWord();
            bool line = text[i + 1] == '/';
            size_t end = line ? text.find('\n', i) : text.find("*/", i + 2);
            if (end == std::string::npos) end = text.size();
            wordsOf(i + 2, end);
            i = line ? end : end + 1;
            continue;
        }
        if (c == 'R' && i + 1 < text.size() && text[i + 1] == '"' && word.empty()) {
            size_t open = text.find('(', i + 2);
            std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
            size_t end = text.find(close, open);
            out.literals.push_back(text.substr(open + 1, end - open - 1));
            i = end + close.size() - 1;
            continue;
        }
        if (c == '"' || c == '\'') {
            endWord();
            std::string literal;
            for (++i; i < text.size() && text[i] != c; ++i) {
                if (text[i] == '\\' && i + 1 < text.size()) literal += text[i++];
                literal += text[i];
            }
            if (c == '"') out.literals.push_back(literal);
            continue;
        }
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            word += c;
        } else {
            endWord();
        }
    }
    endWord();
    return out;
}

TEST(SourceRules, EveryFolderOfSrcIsInALayer) {
    Layers layers;
    for (const auto& e : fs::directory_iterator(kSrc)) {
        if (!e.is_directory()) continue;
        EXPECT_TRUE(layers.isFolder(e.path().filename().string()))
            << "src/" << e.path().filename().string() << " is in no layer of CMakeLists.txt";
    }
}

TEST(SourceRules, IncludesFollowTheArrows) {
    Layers layers;
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    for (const fs::path& file : sources(kSrc)) {
        int rank = layers.rank.at(folderOf(file));
        std::istringstream lines(read(file));
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            ++number;
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string target = m[1];
            const std::string where =
                shown(file) + ":" + std::to_string(number) + " includes \"" + target + "\"";
            EXPECT_EQ(target.find(".."), std::string::npos)
                << where << ": name it from src/, not by a relative path";
            const std::string first = folderOfName(target);
            if (!layers.isFolder(first)) {
                EXPECT_TRUE(fs::exists(file.parent_path() / target)) << where << ", which is no file of src/";
                continue;
            }
            int targetRank = layers.rank.at(first);
            EXPECT_LE(targetRank, rank) << where << ": " << Layers::layerName(rank) << " may not use "
                                        << Layers::layerName(targetRank);
        }
    }
}

// What the runtime must not name: the game's classes, scenes, preference keys and tags.
std::map<std::string, std::string> gameNames() {
    std::map<std::string, std::string> names;
    const std::regex constant(R"re(inline constexpr std::string_view k\w+ = "([^"]*)")re");
    const std::pair<const char*, const char*> lists[] = {{"progress/keys.h", "a preference key"},
                                                         {"progress/scene_names.h", "a scene name"},
                                                         {"level/tags.h", "a tag"}};
    for (const auto& [file, kind] : lists) {
        std::string text = read(kSrc / file);
        for (std::sregex_iterator it(text.begin(), text.end(), constant), end; it != end; ++it)
            names[(*it)[1]] = kind;
    }
    const std::regex described(R"(RT_CLASS\((\w+)\))");
    for (const fs::path& file : sources(kSrc)) {
        if (folderOf(file) == "platform" || folderOf(file) == kDrive) continue;
        std::string text = read(file);
        for (std::sregex_iterator it(text.begin(), text.end(), described), end; it != end; ++it)
            names[(*it)[1]] = "a class of the game";
    }
    // The runtime's own tags, which the game uses too.
    names.erase("Untagged");
    names.erase("MainCamera");
    return names;
}

// A class name the runtime could not hold by accident: compound (HudCameraScript), numbered or joined.
bool distinctive(const std::string& name) {
    for (size_t i = 1; i < name.size(); ++i)
        if (std::isupper(static_cast<unsigned char>(name[i])) ||
            std::isdigit(static_cast<unsigned char>(name[i])) || name[i] == '_')
            return true;
    return false;
}

TEST(SourceRules, ThePlatformNamesNothingOfTheGame) {
    const std::map<std::string, std::string> names = gameNames();
    ASSERT_GT(names.size(), 100u);
    // Colour names of the rich-text markup, which happen to be spelt like two of the game's keys.
    const std::set<std::pair<std::string, std::string>> coincidences = {
        {"src/platform/window/rich_text.cpp", "white"}, {"src/platform/window/rich_text.cpp", "orange"}};
    for (const fs::path& file : sources(kSrc / "platform")) {
        Lexed lexed = lex(read(file));
        for (const std::string& literal : lexed.literals) {
            auto it = names.find(literal);
            if (it == names.end() || coincidences.count({shown(file), literal})) continue;
            ADD_FAILURE() << shown(file) << " holds \"" << literal << "\", " << it->second;
        }
        for (const std::string& word : lexed.words) {
            auto it = names.find(word);
            if (it != names.end() && it->second == "a class of the game" && distinctive(word))
                ADD_FAILURE() << shown(file) << " names " << word << ", " << it->second;
        }
    }
}

TEST(SourceRules, EveryDescribedClassIsRegisteredByItsFolder) {
    const std::regex described(R"(RT_CLASS\((\w+)\))");
    for (const auto& e : fs::directory_iterator(kSrc)) {
        if (!e.is_directory()) continue;
        const std::string folder = e.path().filename().string();
        const fs::path registration =
            folder == "platform" ? e.path() / "runtime_classes.cpp" : e.path() / "classes.cpp";
        const std::string registered = fs::exists(registration) ? read(registration) : std::string();
        const fs::path driveRegistration = kSrc / kDrive / "drive_classes.cpp";
        const std::string driveRegistered = read(driveRegistration);
        for (const fs::path& file : sources(e.path())) {
            const bool drive = folderOf(file) == kDrive;
            std::string text = read(file);
            for (std::sregex_iterator it(text.begin(), text.end(), described), end; it != end; ++it) {
                const std::string name = (*it)[1];
                if (name == "Name") continue;  // the macro's own definition
                const std::regex added("add<(\\w+::)*" + name + ">\\(\\)");
                EXPECT_TRUE(std::regex_search(drive ? driveRegistered : registered, added))
                    << name << " (" << shown(file) << ") is not registered in "
                    << shown(drive ? driveRegistration : registration);
            }
        }
    }
}

// Code names delayed calls, routines and listeners by member pointer; the pointer must be one its class
// describes, or the call fails when it is made. Checked here for every call, also those a test never
// reaches.
TEST(SourceRules, EveryMemberThatCodeNamesIsDescribed) {
    auto unqualified = [](std::string cls) {
        return cls.substr(cls.rfind(':') == std::string::npos ? 0 : cls.rfind(':') + 1);
    };
    const std::regex describedAs(
        R"re(\.(?:method|routine)\(\s*"[^"]*",\s*(?:static_cast<[^>]*>\()?&([\w:]+)::(\w+))re");
    const std::regex namedBy(
        R"re((?:\binvoke|\binvokeRepeating|\bcancelInvoke|\bisInvoking|\bstartRoutine|\bstopRoutine)\(\s*&([\w:]+)::(\w+)|(?:addListener|\.add)\([^,()]+,\s*&([\w:]+)::(\w+))re");
    std::set<std::string> described;
    std::vector<std::pair<std::string, std::string>> named;  // member, where
    for (const fs::path& file : sources(kSrc)) {
        std::istringstream lines(read(file));
        for (std::string line; std::getline(lines, line);) {
            // Only code: a comment's example names nothing.
            if (size_t comment = line.find("//"); comment != std::string::npos) line.erase(comment);
            if (line.find('&') == std::string::npos) continue;
            std::smatch m;
            if (std::regex_search(line, m, describedAs))
                described.insert(unqualified(m[1]) + "::" + std::string(m[2]));
            for (std::sregex_iterator it(line.begin(), line.end(), namedBy), end; it != end; ++it) {
                bool call = (*it)[1].matched;
                named.emplace_back(
                    unqualified(call ? (*it)[1] : (*it)[3]) + "::" + std::string(call ? (*it)[2] : (*it)[4]),
                    shown(file));
            }
        }
    }
    ASSERT_GT(named.size(), 30u);
    for (const auto& [member, where] : named)
        EXPECT_TRUE(described.count(member))
            << where << " names &" << member << ", which no describe() lists";
}

// The repository carries its own documents: a link in the README or docs/ leads to a file in it (or to
// an address on the web).
// A document nested too deep would overflow the stack wherever the library walks it; one parser keeps
// every document under the nesting limit (platform/json_document.h).
TEST(SourceRules, JsonIsParsedOnlyUnderTheNestingLimit) {
    const std::regex parse(R"(\bjson::(sax_)?parse\s*\()", std::regex::icase);
    for (const fs::path& file : sources(kSrc))
        if (shown(file) != "src/platform/json_document.cpp" && std::regex_search(read(file), parse))
            ADD_FAILURE() << shown(file) << " parses JSON itself; rt::parseJson keeps the nesting limit";
}

TEST(SourceRules, DocumentLinksStayInsideTheRepository) {
    const fs::path root = fs::canonical(test_support::sourceDir());
    std::vector<fs::path> documents{root / "README.md"};
    for (const auto& e : fs::directory_iterator(root / "docs"))
        if (e.path().extension() == ".md") documents.push_back(e.path());
    const std::regex link(R"re(\]\(([^)\s]+)\))re");
    for (const fs::path& doc : documents) {
        std::string text = read(doc);
        for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it) {
            std::string target = (*it)[1];
            if (target.rfind("http://", 0) == 0 || target.rfind("https://", 0) == 0 || target[0] == '#')
                continue;
            target = target.substr(0, target.find('#'));
            fs::path resolved = fs::weakly_canonical(doc.parent_path() / target);
            std::string name = fs::relative(doc, root).generic_string();
            EXPECT_TRUE(fs::exists(resolved)) << name << " links to " << target << ", which is not there";
            EXPECT_EQ(fs::relative(resolved, root).string().rfind("..", 0), std::string::npos)
                << name << " links outside the repository: " << target;
        }
    }
}

}  // namespace
