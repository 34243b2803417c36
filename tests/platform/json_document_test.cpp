// JSON documents from outside are parsed under a nesting limit: a document nested a hundred thousand
// deep is refused with the reason, before anything walks it by recursion; honest ones read as before.
#include <gtest/gtest.h>

#include <string>

#include "platform/ads/ad_sandbox_settings.h"
#include "platform/json_document.h"
#include "platform/log.h"
#include "platform/mesh_assets.h"
#include "platform/remote_settings.h"

namespace {

// Puts all the openers first, then all the closers, with nothing between: nested(2) gives "[[]]".
// With 100000 levels the text itself is built by plain loops, so only the code under test could
// recurse over it.
std::string nested(int depth, const std::string& open = "[", const std::string& close = "]") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

// Each case runs through rt::parseJson alone. The limit is inclusive: 64 levels are read, 65 are
// refused.
TEST(JsonDocument, DocumentsNestedPastTheLimitAreRefusedWithTheReason) {
    struct Case {
        std::string what, text;
        const char* error;  // empty: read
    };
    // Depth counts open arrays and objects alike: the object case has one outer brace plus 64 from
    // nested(), so 65. The text of 100000 openers is never closed, yet the reason expected is the
    // nesting, so the limit has to be met before the parser reaches the end. Brackets inside a
    // string are not levels.
    const Case cases[] = {
        {"64 arrays", nested(64), ""},
        {"65 arrays", nested(65), "nested deeper than 64 levels"},
        {"100000 arrays", nested(100000), "nested deeper than 64 levels"},
        {"100000 arrays, cut short", std::string(100000, '['), "nested deeper than 64 levels"},
        {"objects in objects", "{\"a\":" + nested(64, "{\"a\":", "}") + "1}", "nested deeper than 64 levels"},
        {"brackets in a text", "[\"" + std::string(1000, '[') + "\"]", ""},
        {"a number", "7", ""},
        {"no JSON", "{\"Version\": 1,}", "not valid JSON: "},
        {"nothing", "", "not valid JSON: "},
    };
    for (const Case& c : cases) {
        std::string error;
        std::optional<nlohmann::json> document = rt::parseJson(c.text, error);
        EXPECT_EQ(document.has_value(), std::string(c.error).empty()) << c.what << ": " << error;
        // For a case that is read, c.error is empty and find("") returns 0, so this check passes
        // and only the one above decides.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

TEST(JsonDocument, EveryReaderOfTheRuntimeRefusesADeepDocumentAndNamesIt) {
    // An object on the outside, so that a reader wanting an object cannot refuse the document
    // merely for being an array.
    const std::string deep = "{\"x\": " + nested(100000) + "}";
    rt::Log log;
    rt::RemoteSettings remote(log);
    EXPECT_FALSE(remote.loadText(deep, "remote_settings.json"));
    // The text looked for stops inside the parentheses: it pins the document's name and the start
    // of the reason.
    EXPECT_TRUE(
        log.contains(rt::LogLevel::Error,
                     "Remote settings remote_settings.json are not a JSON object (nested deeper than 64"));
    std::string error;
    rt::Mesh mesh;
    EXPECT_FALSE(rt::parseMeshDocument(deep, mesh, error));
    EXPECT_NE(error.find("nested deeper than 64 levels"), std::string::npos) << error;
    rt::AdSandboxSettings sandbox;
    EXPECT_FALSE(rt::parseAdSandboxSettings(deep, sandbox, error));
    EXPECT_NE(error.find("nested deeper than 64 levels"), std::string::npos) << error;
}

}  // namespace
