/*
 * Fills one MenuData from two JSON files, keeping the built-in default wherever a value is absent
 * or of the wrong kind. loadMenuData hands each file's text to readMenuFile, which parses it and
 * passes the document to readVehicles or readMenus; these set different members, so neither undoes
 * the other's work. Problems go through a FileErrors object that adds the file's path, and reading
 * then carries on with the next value, so one run can log many errors from the same file.
 */
#include "content/menu_data.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/files.h"
#include "platform/json_document.h"
#include "platform/json_numbers.h"
#include "platform/log.h"

namespace content {

namespace {

using nlohmann::json;

// Errors of one file, each naming it and the field.
class FileErrors {
public:
    FileErrors(const std::string& path, rt::Log& log) : path_(path), log_(log) {}
    void operator()(const std::string& text) const { log_.error("Menu data: " + path_ + ": " + text); }

private:
    // A reference and not a copy, so the string passed in must outlive this object, and a
    // temporary would not do. In readMenuFile the path belongs to the caller and lasts for the
    // whole call.
    const std::string& path_;
    rt::Log& log_;
};

// A value as the error quotes it, short enough for a log line.
std::string shown(const json& value) {
    // A value of 41 characters is logged as its first 40 and three dots.
    constexpr size_t kLongest = 40;
    std::string text = value.dump();
    return text.size() <= kLongest ? text : text.substr(0, kLongest) + "...";
}

// The lower limit of 0 refuses a -1 in the file as an error, so kNotForSale is set only by
// readVehicle.
bool wholeNumber(const json& value, int& into) {
    return rt::jsonWholeNumber(value, 0, std::numeric_limits<int>::max(), into);
}

// An absent entry is no error and leaves `into` as it was. A value of the wrong kind leaves it
// too, but is logged under `field`, the full name, while `name` is just the key.
void readText(const json& from, const std::string& name, const std::string& field, std::string& into,
              const FileErrors& error) {
    auto it = from.find(name);
    if (it == from.end()) return;
    if (it->is_string())
        into = it->get<std::string>();
    else
        error(field + " must be a text, not " + shown(*it));
}

// A stat: absent reads 0.
void readStat(const json& from, const char* name, const std::string& field, int& into,
              const FileErrors& error) {
    auto it = from.find(name);
    if (it != from.end() && !wholeNumber(*it, into))
        error(field + " must be a whole number of 0 or more, not " + shown(*it));
}

void readColor(const json& from, const char* key, const std::string& field, rt::Color& into,
               const FileErrors& error) {
    auto it = from.find(key);
    if (it == from.end()) return;
    bool ok = it->is_array() && it->size() == 3;
    // The parts are collected here first so that a bad one cannot leave a half-changed colour:
    // [255, 128, 300] fails at the third, and `into` keeps its default.
    int rgb[3] = {0, 0, 0};
    for (size_t i = 0; ok && i < 3; ++i) ok = rt::jsonWholeNumber((*it)[i], 0, 255, rgb[i]);
    if (ok)
        into = rt::Color::rgb(rgb[0], rgb[1], rgb[2]);
    else
        error(field + "." + key + " must be three whole numbers from 0 to 255, not " + shown(*it));
}

// The first ambulance is always owned and never sold: its price is 0 whatever the file says.
VehicleEntry readVehicle(const json& v, size_t index, const FileErrors& error) {
    // Counted from 0 as in the JSON list, so the third ambulance's price is reported as
    // "vehicles[2].price".
    const std::string field = "vehicles[" + std::to_string(index) + "]";
    VehicleEntry e;
    if (!v.is_object()) {
        // Kept in its place, so that later entries keep the index the level and the keys know them by.
        error(field + " must be an object, not " + shown(v) + "; that ambulance is not for sale");
        // The first entry keeps the default price of 0 even when it is not an object.
        if (index > 0) e.price = kNotForSale;
        return e;
    }
    readText(v, "name", field + ".name", e.name, error);
    readText(v, "model", field + ".model", e.model, error);
    readColor(v, "color", field, e.color, error);
    readColor(v, "trim", field, e.trim, error);
    // For the first entry the price is not even looked up, so a wrong one there is not reported.
    if (index > 0) {
        auto price = v.find("price");
        // A missing price is an error, unlike a missing name or stat: read as the default 0, it
        // would give the ambulance away.
        if (price == v.end()) {
            error(field + ".price is missing; that ambulance is not for sale");
            e.price = kNotForSale;
        } else if (!wholeNumber(*price, e.price)) {
            error(field + ".price must be a whole number of 0 or more, not " + shown(*price) +
                  "; that ambulance is not for sale");
            e.price = kNotForSale;
        }
    }
    readStat(v, "speed", field + ".speed", e.speed, error);
    readStat(v, "handling", field + ".handling", e.handling, error);
    readStat(v, "acceleration", field + ".acceleration", e.acceleration, error);
    readStat(v, "grip", field + ".grip", e.grip, error);
    return e;
}

void readVehicles(const json& doc, MenuData& data, const FileErrors& error) {
    // The list is replaced as a whole, while readMenus adds to the texts already there.
    data.vehicles.clear();
    auto list = doc.find("vehicles");
    // An absent list is not reported at this point; the count further down notices it.
    if (list != doc.end() && !list->is_array()) error("vehicles must be a list, not " + shown(*list));
    if (list != doc.end() && list->is_array()) {
        if (list->size() > size_t(kMostVehicles))
            error("vehicles lists " + std::to_string(list->size()) + " ambulances; only the first " +
                  std::to_string(kMostVehicles) + " are used, one for each ownership key");
        // Stops at kMostVehicles, and passes the index on because the price rules and error names
        // depend on it.
        for (size_t i = 0; i < list->size() && i < size_t(kMostVehicles); ++i)
            data.vehicles.push_back(readVehicle((*list)[i], i, error));
    }
    if (data.vehicles.size() < size_t(kFewestVehicles)) {
        error("vehicles lists fewer than " + std::to_string(kFewestVehicles) + " ambulances");
        data.vehicles.resize(kFewestVehicles);
    }
}

void readMenus(const json& doc, MenuData& data, const FileErrors& error) {
    if (auto links = doc.find("links"); links != doc.end()) {
        if (links->is_object()) {
            readText(*links, "storeDetails", "links.storeDetails", data.storeDetailsUrl, error);
            readText(*links, "moreGames", "links.moreGames", data.moreGamesUrl, error);
        } else {
            error("links must be an object, not " + shown(*links));
        }
    }
    if (auto texts = doc.find("texts"); texts != doc.end()) {
        if (!texts->is_object()) error("texts must be an object, not " + shown(*texts));
        if (texts->is_object())
            for (auto& [k, v] : texts->items()) {
                // A bad text costs only itself: its key stays out of the map, and MenuData::text
                // then shows the key in its place.
                if (v.is_string())
                    data.texts[k] = v.get<std::string>();
                else
                    error("texts." + k + " must be a text, not " + shown(v));
            }
    }
}

}  // namespace

const char* menuFileName(MenuFile file) {
    switch (file) {
        case MenuFile::Vehicles:
            return "vehicles.json";
        case MenuFile::Menus:
            return "menus.json";
    }
    // Reached only by a value outside the enum; the switch covers both names.
    return "";
}

std::string MenuData::text(std::string_view key) const {
    // The map's std::less<> comparator lets find take the string_view without building a
    // std::string.
    auto it = texts.find(key);
    return it != texts.end() ? it->second : std::string(key);
}

void readMenuFile(MenuFile file, std::string_view text, const std::string& path, MenuData& data,
                  rt::Log& log) {
    FileErrors error(path, log);
    std::string why;
    json doc = rt::parseJson(text, why).value_or(json());
    if (!doc.is_object()) {
        error("not a JSON object" + (why.empty() ? "" : " (" + why + ")"));
        // An empty object lets the readers run as usual, so the vehicle list still reaches its
        // minimum length after a broken file.
        doc = json::object();
    }
    switch (file) {
        case MenuFile::Vehicles:
            return readVehicles(doc, data, error);
        case MenuFile::Menus:
            return readMenus(doc, data, error);
    }
}

MenuData loadMenuData(const std::string& assetDir, rt::Log& log) {
    MenuData data;
    for (MenuFile file : {MenuFile::Vehicles, MenuFile::Menus}) {
        const std::string path = assetDir + "/menus/" + menuFileName(file);
        rt::FileRead read = rt::readSmallFile(path);
        if (!read.read())
            log.error("Menu data: cannot read " + path + (read.missing() ? "" : ": it " + read.problem));
        // An unreadable file is passed on as an empty object, so the error above is not followed
        // by a second one about the text not being JSON. The view points into `read`, which lives
        // until the end of this pass of the loop.
        readMenuFile(file, read.read() ? std::string_view(read.text) : "{}", path, data, log);
    }
    return data;
}

}  // namespace content
