// Fuzz target: remote_settings.json. Any text is read or refused with an error; every value kept is
// one the game's types hold, and a read of any key, with any kind, answers a value or its default.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/json_document.h"
#include "platform/log.h"
#include "platform/remote_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    rt::Log log;
    rt::RemoteSettings remote(log);
    const bool read = remote.loadText(text, "fuzz.json");
    std::string why;
    std::optional<nlohmann::json> parsed = rt::parseJson(text, why);
    FUZZ_CHECK(read == (parsed && parsed->is_object()));
    if (!read) return 0;
    const nlohmann::json& doc = *parsed;
    // Kept, or named in a warning: never dropped without a word.
    for (const auto& [key, value] : doc.items())
        FUZZ_CHECK(remote.has(key) || log.contains(rt::LogLevel::Warning, "\"" + key + "\""));
    for (const auto& [key, value] : doc.items()) {
        remote.getBool(key, true);
        remote.getString(key, "");
        int n = remote.getInt(key, 12345);
        if (value.is_number_integer() && remote.has(key)) FUZZ_CHECK(n == value.get<int64_t>());
    }
    return 0;
}
