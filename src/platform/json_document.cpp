#include "platform/json_document.h"

namespace rt {

std::optional<nlohmann::json> parseJson(std::string_view text, std::string& error, int maxDepth) {
    using Event = nlohmann::json::parse_event_t;
    bool tooDeep = false;
    // The library's parser keeps its own stack on the heap; the limit spares everything after it.
    auto limit = [&](int depth, Event event, nlohmann::json&) {
        if ((event == Event::object_start || event == Event::array_start) && depth >= maxDepth)
            tooDeep = true;
        return !tooDeep;  // from there on nothing is kept: the document is refused anyway
    };
    try {
        nlohmann::json document = nlohmann::json::parse(text, limit);
        if (!tooDeep) return document;
    } catch (const nlohmann::json::parse_error& e) {
        if (!tooDeep) {
            std::string what = e.what();
            size_t words = what.find("] ");
            error = "not valid JSON: " + (words == std::string::npos ? what : what.substr(words + 2));
            return std::nullopt;
        }
    }
    error = "nested deeper than " + std::to_string(maxDepth) + " levels";
    return std::nullopt;
}

}  // namespace rt
