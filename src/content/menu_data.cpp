#include "content/menu_data.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/log.h"

namespace content {

namespace {

using nlohmann::json;

// The parsed file, or null after an error in the log naming it.
json readJson(const std::string& path, rt::Log& log) {
    std::ifstream in(path);
    if (!in) {
        log.error("Menu data: cannot read " + path);
        return nullptr;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    json doc = json::parse(buffer.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        log.error("Menu data: " + path + " is not a JSON object");
        return nullptr;
    }
    return doc;
}

template <class T>
void read(const json& from, const char* name, T& into) {
    if (auto it = from.find(name); it != from.end()) {
        if constexpr (std::is_same_v<T, int>) {
            if (it->is_number_integer()) into = it->get<int>();
        } else if (it->is_string()) {
            into = it->get<std::string>();
        }
    }
}

rt::Color readColor(const json& from, const char* key, rt::Color fallback) {
    auto it = from.find(key);
    if (it == from.end() || !it->is_array() || it->size() != 3) return fallback;
    for (const json& c : *it)
        if (!c.is_number_integer() || c.get<int>() < 0 || c.get<int>() > 255) return fallback;
    return rt::Color::rgb((*it)[0].get<int>(), (*it)[1].get<int>(), (*it)[2].get<int>());
}

void readVehicles(const json& doc, const std::string& path, MenuData& data, rt::Log& log) {
    auto list = doc.find("vehicles");
    if (list != doc.end() && list->is_array()) {
        for (const json& v : *list) {
            if (!v.is_object()) continue;
            VehicleEntry e;
            read(v, "name", e.name);
            read(v, "model", e.model);
            e.color = readColor(v, "color", e.color);
            e.trim = readColor(v, "trim", e.trim);
            read(v, "price", e.price);
            read(v, "speed", e.speed);
            read(v, "handling", e.handling);
            read(v, "acceleration", e.acceleration);
            read(v, "grip", e.grip);
            data.vehicles.push_back(std::move(e));
        }
    }
    if (data.vehicles.size() < 2) {
        // The browsing arrows need two ends; the first ambulance is always free.
        log.error("Menu data: " + path + " lists fewer than two ambulances");
        data.vehicles.resize(2);
    }
    data.vehicles.front().price = 0;
}

void readLevels(const json& doc, const std::string& path, MenuData& data, rt::Log& log) {
    auto list = doc.find("levels");
    if (list != doc.end() && list->is_array())
        for (const json& l : *list)
            data.levelDescriptions.push_back(l.is_string() ? l.get<std::string>() : "");
    if (static_cast<int>(data.levelDescriptions.size()) != kLevelCount)
        log.error("Menu data: " + path + " has " + std::to_string(data.levelDescriptions.size()) +
                  " level descriptions, not " + std::to_string(kLevelCount));
    data.levelDescriptions.resize(kLevelCount);
}

}  // namespace

std::string MenuData::text(std::string_view key) const {
    auto it = texts.find(key);
    return it != texts.end() ? it->second : std::string(key);
}

MenuData loadMenuData(const std::string& assetDir, rt::Log& log) {
    MenuData data;
    const std::string folder = assetDir + "/menus/";

    std::string path = folder + "vehicles.json";
    json doc = readJson(path, log);
    readVehicles(doc.is_object() ? doc : json::object(), path, data, log);

    path = folder + "levels.json";
    doc = readJson(path, log);
    readLevels(doc.is_object() ? doc : json::object(), path, data, log);

    path = folder + "menus.json";
    doc = readJson(path, log);
    if (doc.is_object()) {
        if (auto links = doc.find("links"); links != doc.end() && links->is_object()) {
            read(*links, "storeDetails", data.storeDetailsUrl);
            read(*links, "moreGames", data.moreGamesUrl);
        }
        if (auto texts = doc.find("texts"); texts != doc.end() && texts->is_object())
            for (auto& [k, v] : texts->items())
                if (v.is_string()) data.texts[k] = v.get<std::string>();
    }
    return data;
}

}  // namespace content
