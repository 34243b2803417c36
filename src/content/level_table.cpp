/*
 * Turns the level file into a table of fixed length, so that a damaged file costs single levels
 * and not the game. loadLevelTable reads the file and logs the errors; parseLevelTable first fills
 * every slot with safeLevel and then overwrites those whose entry readLevel accepts. The small
 * readers report a bad value by throwing BadField, which is caught once per level, so the other
 * levels are still read. Within a level the route comes before the accident and the hospital,
 * because both are checked against it.
 */
#include "content/level_table.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/files.h"
#include "platform/json_document.h"
#include "platform/log.h"

namespace content {

namespace {

using nlohmann::json;

// Where on a road a spawn or a casualty may be: clear of both junctions' stop lines.
constexpr float kNearestToJunction = 14;
constexpr float kMaxTraffic = 2;  // cars per 100 m; the traffic caps the count anyway

// Thrown with the field's name and what is wrong with it; the level then falls back.
struct BadField {
    std::string what;
};

// Returns a reference into `level`, so it is valid only while the document lives. It also serves
// the nested accident object, which is why errors there name the inner field.
const json& field(const json& level, const char* name) {
    auto it = level.find(name);
    if (it == level.end()) throw BadField{std::string(name) + ": missing"};
    return *it;
}

// Both limits are allowed: with 0 to 2, a traffic of 2 passes and 2.5 gives "traffic: 2.5 is
// outside 0 to 2". The finite test is needed because NaN compares false with either limit and
// would slip through. The message cuts the limits to whole numbers.
float number(const json& v, const char* name, float lo, float hi) {
    if (!v.is_number()) throw BadField{std::string(name) + ": not a number"};
    double d = v.get<double>();
    if (!std::isfinite(d) || d < lo || d > hi)
        throw BadField{std::string(name) + ": " + v.dump() + " is outside " + std::to_string(int(lo)) +
                       " to " + std::to_string(int(hi))};
    return static_cast<float>(d);
}

city::Junction junction(const json& v, const char* name) {
    if (!v.is_string()) throw BadField{std::string(name) + ": a junction is a name such as \"C4\""};
    auto j = city::parseJunction(v.get<std::string>());
    if (!j)
        throw BadField{std::string(name) + ": \"" + v.get<std::string>() +
                       "\" is not a junction of the city"};
    return *j;
}

// The junctions as written, with those passed on straight runs ("C2", "E2" passes "D2") put in.
std::vector<city::Junction> route(const json& v) {
    // Two junctions make one road. readLevel takes the entry at size() - 2 and relies on this
    // minimum.
    if (!v.is_array() || v.size() < 2) throw BadField{"route: a list of at least two junctions"};
    std::vector<city::Junction> out{junction(v[0], "route")};
    for (size_t i = 1; i < v.size(); ++i) {
        city::Junction to = junction(v[i], "route"), at = out.back();
        if (to.column != at.column && to.row != at.row)
            throw BadField{"route: \"" + city::junctionName(at) + "\" to \"" + city::junctionName(to) +
                           "\" is not along one street"};
        if (to == at) throw BadField{"route: \"" + city::junctionName(at) + "\" twice in a row"};
        // The signs of the two differences. The checks above leave exactly one of them non-zero,
        // so the loop moves straight towards `to` and ends there: from {2, 1} to {4, 1} dc is 1
        // and dr is 0, and it adds {3, 1} and then {4, 1}.
        int dc = (to.column > at.column) - (to.column < at.column),
            dr = (to.row > at.row) - (to.row < at.row);
        while (!(at == to)) {
            city::Junction next{at.column + dc, at.row + dr};
            if (!city::hasRoad(at, next))
                throw BadField{"route: no road from \"" + city::junctionName(at) + "\" to \"" +
                               city::junctionName(next) + "\" (the river has bridges on B, D and F only)"};
            // `at` is the last entry of `out`, so the one before it is where the drive just came
            // from. This also holds across two written legs. Coming back to a junction by way of a
            // loop is allowed.
            if (out.size() >= 2 && out[out.size() - 2] == next)
                throw BadField{"route: turns back at \"" + city::junctionName(at) + "\""};
            out.push_back(next);
            at = next;
        }
    }
    return out;
}

// Stops at the first bad field, so a level adds at most one error however many of its fields are
// wrong.
LevelEntry readLevel(const json& level) {
    if (!level.is_object()) throw BadField{"not an object"};
    LevelEntry e;
    const json& objective = field(level, "objective");
    if (!objective.is_string()) throw BadField{"objective: not a text"};
    e.objective = objective.get<std::string>();
    const json& selection = field(level, "selection");
    if (!selection.is_string()) throw BadField{"selection: not a text"};
    e.selection = selection.get<std::string>();
    e.traffic = number(field(level, "traffic"), "traffic", 0, kMaxTraffic);
    e.route = route(field(level, "route"));
    // The length left after 14 m at both ends, so the upper limit used below works out as kBlock -
    // 14.
    float road = city::kBlock - 2 * kNearestToJunction;
    e.spawnMetres = number(field(level, "spawn"), "spawn", kNearestToJunction, kNearestToJunction + road);

    const json& accident = field(level, "accident");
    if (!accident.is_object()) throw BadField{"accident: an object with \"after\" and \"metres\""};
    city::Junction after = junction(field(accident, "after"), "accident.after");
    e.accidentRoad = -1;
    // The final junction is left out because no road of the route starts there. If the route
    // passes `after` twice, the later road wins, as the loop runs on after a match.
    for (size_t i = 0; i + 1 < e.route.size(); ++i)
        if (e.route[i] == after) e.accidentRoad = static_cast<int>(i);
    if (e.accidentRoad < 0)
        throw BadField{"accident.after: \"" + city::junctionName(after) +
                       "\" is not on the route before its end"};
    e.accidentMetres =
        number(field(accident, "metres"), "accident.metres", kNearestToJunction, kNearestToJunction + road);
    // A spawn at 20 needs a casualty beyond 30; exactly 30 is refused. Later roads need no such
    // test, being ahead of the spawn anyway.
    if (e.accidentRoad == 0 && e.accidentMetres <= e.spawnMetres + 10)
        throw BadField{"accident: on the first road it must lie ahead of the spawn"};

    const city::Junction &from = e.route[e.route.size() - 2], &to = e.route.back();
    const city::Hospital* h = city::hospitalReachedBy(from, to);
    if (!h) {
        std::string ways;
        for (const city::Hospital& x : city::hospitals())
            ways +=
                (ways.empty() ? "" : " or ") + city::junctionName(x.from) + " to " + city::junctionName(x.to);
        throw BadField{"route: its last road must lead to a hospital bay (" + ways + ")"};
    }
    // Roads count from 0 and n junctions make n - 1 of them, so size() - 2 is the last road.
    if (e.accidentRoad == static_cast<int>(e.route.size()) - 2 && e.accidentMetres >= city::kBlock / 2 - 10)
        throw BadField{"accident: on the hospital's street it must lie before the bay"};
    // Gives the index only if `h` points into the very array that hospitals() returns.
    e.hospital = static_cast<int>(h - city::hospitals().data());
    return e;
}

}  // namespace

// Written by hand and not passed through readLevel, so its values must be kept in step with the
// city layout: the hospital index has to fit the last road, here {4, 1} to {5, 1}, and
// accidentRoad 2 is the road from {3, 1} to {4, 1}.
LevelEntry safeLevel() {
    LevelEntry e;
    e.objective = "Reach the casualty, then bring them to the hospital bay.";
    e.selection = e.objective;
    e.traffic = 0.2f;
    e.route = {{2, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 1}};
    e.spawnMetres = 20;
    e.accidentRoad = 2;
    e.accidentMetres = 50;
    e.hospital = 1;
    return e;
}

bool parseLevelTable(std::string_view text, LevelTable& out, std::vector<std::string>& errors) {
    // Done before anything can fail, so `out` has its full length even when the result is false.
    out.levels.assign(LevelTable::kLevels, safeLevel());
    std::string why;
    json doc = rt::parseJson(text, why).value_or(json());
    auto list = doc.is_object() ? doc.find("levels") : doc.end();
    if (!doc.is_object() || list == doc.end() || !list->is_array()) {
        errors.push_back("not a JSON object with a list \"levels\"" + (why.empty() ? "" : " (" + why + ")"));
        return false;
    }
    const size_t levels = LevelTable::kLevels;
    // Reported but not fatal: a shorter list leaves the remaining levels on safeLevel, and entries
    // beyond kLevels are ignored.
    if (list->size() != levels)
        errors.push_back("lists " + std::to_string(list->size()) + " levels, not " + std::to_string(levels));
    for (size_t i = 0; i < list->size() && i < levels; ++i) {
        // Only BadField is caught, which is why the readers test a value's kind before get<>: on
        // the wrong kind that throws nlohmann's own exception. A throw comes before the
        // assignment, so the slot keeps safeLevel.
        try {
            out.levels[i] = readLevel((*list)[i]);
        } catch (const BadField& bad) {
            errors.push_back("level " + std::to_string(i + 1) + ": " + bad.what);
        }
    }
    return true;
}

LevelTable loadLevelTable(const std::string& assetDir, rt::Log& log) {
    const std::string path = assetDir + "/levels/levels.json";
    rt::FileRead file = rt::readSmallFile(path);
    LevelTable table;
    std::vector<std::string> errors;
    if (!file.read()) {
        errors.push_back(file.missing() ? "cannot be read" : file.problem);
        // parseLevelTable is not called on this path, so the table has to be filled here.
        table.levels.assign(LevelTable::kLevels, safeLevel());
    } else {
        parseLevelTable(file.text, table, errors);
    }
    for (const std::string& e : errors) log.error("Levels: " + path + ": " + e);
    return table;
}

}  // namespace content
