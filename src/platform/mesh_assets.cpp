/*
 * Turns JSON models into meshes and keeps them by name. MeshAssets::get() looks among the loaded
 * meshes first, then checks the name, reads the file within a size limit and passes its text to
 * parseMeshDocument(). That builds the parts one after another with shape(), turns and moves them
 * into place and joins them into a single mesh. The helpers report trouble by returning false with
 * a text in error, and get() logs it. Callers still receive a mesh then, an empty one under the
 * requested name.
 */
#include "platform/mesh_assets.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/files.h"
#include "platform/json_document.h"
#include "platform/log.h"

namespace rt {

namespace {

using nlohmann::json;

constexpr size_t kMaxVertices = 1 << 20;  // far beyond a low-poly model; guards against runaway files
constexpr size_t kLargestMeshFile = size_t{16} << 20;

// An absent key is fine and gives the fallback; a key that is present but malformed is an error.
bool readVec3(const json& j, const char* key, Vec3 fallback, Vec3& out, std::string& error) {
    out = fallback;
    if (!j.contains(key)) return true;
    const json& v = j.at(key);
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
        error = std::string("\"") + key + "\" must be three numbers";
        return false;
    }
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    // A number such as 1e39 fits the double JSON is read into but becomes infinite as a float.
    if (!out.finite()) {
        error = std::string("\"") + key + "\" is not finite";
        return false;
    }
    return true;
}

bool readColor(const json& j, Color& out, std::string& error) {
    out = Color::white();
    if (!j.contains("color")) return true;
    const json& c = j.at("color");
    if (c.is_string()) {
        const std::string s = c.get<std::string>();
        unsigned rgb = 0;
        if (s.size() == 7 && s[0] == '#' && std::sscanf(s.c_str() + 1, "%6x", &rgb) == 1) {
            // Two hex digits a channel, red in the highest: #ff8000 gives 255, 128 and 0.
            out = Color::rgb(int(rgb >> 16 & 255), int(rgb >> 8 & 255), int(rgb & 255));
            return true;
        }
    }
    error = "\"color\" must be written #rrggbb";
    return false;
}

// "paint": false keeps a part's own colour under any paint; "glow" (0 to 1) lets it shine.
bool readSurface(const json& j, float& paint, float& glow, std::string& error) {
    paint = 1;
    glow = 0;
    if (j.contains("paint")) {
        if (!j.at("paint").is_boolean()) {
            error = "\"paint\" must be true or false";
            return false;
        }
        paint = j.at("paint").get<bool>() ? 1.0f : 0.0f;
    }
    if (j.contains("glow")) {
        const json& g = j.at("glow");
        if (!g.is_number() || !(g.get<float>() >= 0 && g.get<float>() <= 1)) {
            error = "\"glow\" must be a number from 0 to 1";
            return false;
        }
        glow = g.get<float>();
    }
    return true;
}

// Unlike readVec3(), this raises no error for a value of another type: it gives the fallback, as
// for an absent key.
float readNumber(const json& j, const char* key, float fallback) {
    return j.contains(key) && j.at(key).is_number() ? j.at(key).get<float>() : fallback;
}

// Raw triangles, flat shaded: each triangle gets its own corners so its faces stay crisp.
bool triangles(const json& part, Mesh& m, std::string& error) {
    // contains() has to come first: part is const, and operator[] on a const json may not be asked
    // for a key it lacks.
    if (!part.contains("vertices") || !part.contains("indices") || !part["vertices"].is_array() ||
        !part["indices"].is_array()) {
        error = "a \"triangles\" part needs \"vertices\" and \"indices\"";
        return false;
    }
    std::vector<Vec3> corners;
    for (const json& v : part["vertices"]) {
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
            error = "a vertex must be three numbers";
            return false;
        }
        corners.push_back({v[0].get<float>(), v[1].get<float>(), v[2].get<float>()});
    }
    const json& idx = part["indices"];
    if (idx.size() % 3 != 0) {
        error = "\"indices\" must come in threes";
        return false;
    }
    for (size_t i = 0; i < idx.size(); i += 3) {
        Vec3 p[3];
        for (size_t k = 0; k < 3; ++k) {
            // The type test rejects -1 and 1.5 before get<size_t>() could convert them to
            // something that looks like an index.
            if (!idx[i + k].is_number_unsigned() || idx[i + k].get<size_t>() >= corners.size()) {
                error = "index " + idx[i + k].dump() + " is out of range";
                return false;
            }
            p[k] = corners[idx[i + k].get<size_t>()];
        }
        // The order of the corners decides which way the face points. A cube of 8 corners and 36
        // indices becomes 36 vertices, three to a triangle; a triangle without area gets a zero
        // normal.
        Vec3 n = cross(p[1] - p[0], p[2] - p[0]).normalized();
        auto base = static_cast<uint32_t>(m.vertices.size());
        for (const Vec3& c : p) {
            m.vertices.push_back(c);
            m.normals.push_back(n);
            m.uvs.push_back({});
        }
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
    }
    return true;
}

bool shape(const json& part, Mesh& out, std::string& error) {
    if (!part.contains("shape") || !part["shape"].is_string()) {
        error = "every part needs a \"shape\"";
        return false;
    }
    const std::string kind = part["shape"].get<std::string>();
    // Sets error itself, so a caller just returns false. The finite test matters because infinity
    // is also above 0.
    auto positive = [&](float v, const char* what) {
        if (std::isfinite(v) && v > 0) return true;
        error = std::string(what) + " of a " + kind + " must be above 0";
        return false;
    };
    // Read and checked for whatever shape is named, even those that do not use it; a fraction is
    // cut off, so 12.9 counts as 12.
    int segments = static_cast<int>(readNumber(part, "segments", 12));
    if (segments < 3 || segments > 64) {
        error = "\"segments\" must be 3 to 64";
        return false;
    }
    MeshPtr made;
    if (kind == "box") {
        Vec3 size;
        if (!readVec3(part, "size", Vec3::one(), size, error)) return false;
        if (!positive(size.x, "width") || !positive(size.y, "height") || !positive(size.z, "depth"))
            return false;
        made = meshes::box(size);
    } else if (kind == "cylinder") {
        float radius = readNumber(part, "radius", 0.5f), height = readNumber(part, "height", 1);
        if (!positive(radius, "the radius") || !positive(height, "the height")) return false;
        made = meshes::cylinder(radius, height, segments);
    } else if (kind == "sphere") {
        float radius = readNumber(part, "radius", 0.5f);
        if (!positive(radius, "the radius")) return false;
        // meshes::sphere() raises 3 segments to 4, so the lowest value accepted here still makes a
        // closed ball.
        made = meshes::sphere(radius, segments);
    } else if (kind == "triangles") {
        made = std::make_shared<Mesh>();
        if (!triangles(part, *made, error)) return false;
    } else {
        error = "unknown shape \"" + kind + "\"";
        return false;
    }
    out = std::move(*made);
    return true;
}

}  // namespace

// Accepts names such as cars/van: parts of letters, digits, '_', '-' and '.', parted by single
// slashes. Since empty parts, "." and ".." are refused, a path built from the name cannot climb
// out of the folder it is joined to.
bool isAssetName(std::string_view name) {
    if (name.empty() || name.size() > 200) return false;
    size_t start = 0;
    // Runs while start equals the size too, so that a trailing slash is seen as an empty last
    // part: for "a/" the second round starts at 2 and fails.
    while (start <= name.size()) {
        size_t end = std::min(name.find('/', start), name.size());
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        // The cast is needed because isalnum() is undefined for negative char values.
        for (char c : part)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.')
                return false;
        start = end + 1;
    }
    return true;
}

// Reads out.name at the start and writes out at the very end, so a document that fails leaves the
// caller's mesh untouched. Errors name the part by its place in the list, counted from 0.
bool parseMeshDocument(std::string_view text, Mesh& out, std::string& error) {
    std::string problem;
    std::optional<json> parsed = rt::parseJson(text, problem);
    if (!parsed || !parsed->is_object()) {
        error = "not a JSON object" + (problem.empty() ? "" : " (" + problem + ")");
        return false;
    }
    json& doc = *parsed;
    if (!doc.contains("parts") || !doc["parts"].is_array() || doc["parts"].empty()) {
        error = "a model needs a non-empty \"parts\" list";
        return false;
    }
    Mesh mesh;
    mesh.name = out.name;
    int index = 0;
    for (const json& part : doc["parts"]) {
        // May be called with error itself as the reason: the new text is put together before it is
        // assigned.
        auto fail = [&](const std::string& why) {
            error = "part " + std::to_string(index) + ": " + why;
            return false;
        };
        if (!part.is_object()) return fail("not an object");
        Mesh piece;
        Vec3 at, turn;
        Color color;
        float paint = 1, glow = 0;
        // The || chain stops at the first reader that fails, so error holds that reader's reason.
        if (!shape(part, piece, error) || !readVec3(part, "at", Vec3::zero(), at, error) ||
            !readVec3(part, "turn", Vec3::zero(), turn, error) || !readColor(part, color, error) ||
            !readSurface(part, paint, glow, error))
            return fail(error);
        // Tested before the part is appended; the limit also keeps vertex numbers well within the
        // 32-bit indices.
        if (mesh.vertices.size() + piece.vertices.size() > kMaxVertices)
            return fail("the model is too large");
        // A part is turned about its own origin and then moved; normals are just turned. With
        // "turn" [0, 90, 0] and "at" [0, 2, 0], the vertex (1, 0, 0) lands at (0, 2, -1).
        Quat q = Quat::euler(turn);
        auto base = static_cast<uint32_t>(mesh.vertices.size());
        for (size_t i = 0; i < piece.vertices.size(); ++i) {
            mesh.vertices.push_back(at + q * piece.vertices[i]);
            mesh.normals.push_back(q * piece.normals[i]);
            mesh.uvs.push_back(i < piece.uvs.size() ? piece.uvs[i] : Vec2{});
            mesh.colors.push_back(color);
            mesh.paint.push_back(paint);
            mesh.glow.push_back(glow);
        }
        // A part's indices count from its own first vertex, so they are shifted by what was there
        // before: after one box, index 0 becomes 24.
        for (uint32_t i : piece.indices) mesh.indices.push_back(base + i);
        ++index;
    }
    mesh.recalculateBounds();
    out = std::move(mesh);
    return true;
}

// Callers asking for the same name share one mesh, so a change made through one pointer shows for
// the others.
MeshPtr MeshAssets::get(const std::string& name) {
    if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    const std::string path = assetDir_ + "/meshes/" + name + ".json";
    std::string error;
    FileRead file;
    // The name is checked before the path is opened, so a refused name does not reach the disk.
    if (isAssetName(name)) file = readSmallFile(path, kLargestMeshFile);
    if (!isAssetName(name)) {
        log_.error("Mesh name \"" + name + "\" is not an asset name");
    } else if (!file.read()) {
        log_.error("Mesh " + path + " could not be read" + (file.missing() ? "" : ": it " + file.problem));
    } else {
        if (!parseMeshDocument(file.text, *mesh, error)) {
            log_.error("Mesh " + path + " is broken: " + error);
            *mesh = Mesh{};
            mesh->name = name;
        }
    }
    // Failures are stored as well: asking again for a broken model returns the same empty mesh
    // without another read or log line, until dropUnused() lets it go.
    loaded_[name] = mesh;
    return mesh;
}

size_t MeshAssets::dropUnused() {
    // A count of 1 means the entry here is the last owner. Returns how many were dropped; a later
    // get() for such a name reads its file again.
    return std::erase_if(loaded_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace rt
