// Fuzz target: a cross-promotion descriptor as a server may send it. Any text is read or refused; a
// descriptor read holds at most the games a list may bring, each title cut to what a label holds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "crosspromo/descriptor_json.h"
#include "crosspromo/promo_settings.h"
#include "fuzz_check.h"
#include "platform/json_document.h"

namespace {

struct Item {
    std::string AppTitle, IconUrl, Id;
};
struct Descriptor {
    int AppsCount = 0;
    int Version = 0;
    std::vector<Item> Items;
};

size_t characters(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text) n += (c & 0xc0) != 0x80;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const game::PromoSettings settings;
    std::string error, why;
    size_t listed = 0;
    auto desc = game::promo::readDescriptor<Descriptor>(
        text,
        [&](const nlohmann::json& app) {
            return Item{
                game::promo::shortText(game::promo::readText(app, "AppTitle"), settings.maxTextCharacters),
                game::promo::readText(app, "IconUrl"), game::promo::readText(app, "Id")};
        },
        settings.maxGames, listed, error);
    std::optional<nlohmann::json> parsed = rt::parseJson(text, why);
    FUZZ_CHECK(desc.has_value() == (parsed && parsed->is_object()));
    if (!desc) return 0;
    FUZZ_CHECK(desc->AppsCount == static_cast<int>(desc->Items.size()));
    FUZZ_CHECK(desc->AppsCount <= settings.maxGames && static_cast<size_t>(desc->AppsCount) <= listed);
    for (const Item& item : desc->Items) FUZZ_CHECK(characters(item.AppTitle) <= settings.maxTextCharacters);
    return 0;
}
