// Meshes as plain data: the renderer draws MeshRenderer + MeshFilter pairs; game code may change a
// mesh's vertices (dents), which bumps its version so the renderer uploads it again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace rt {

struct Mesh {
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Color> colors;  // per vertex, times the material's colour; empty: white
    // Per vertex, how far the material's colour paints it: 1 all the way, 0 not at all (a red cross
    // stays red on a yellow body); empty: all painted.
    std::vector<float> paint;
    // Per vertex, light of its own from 0 to 1 (lamps, lit windows), shining in the dark; empty: none.
    std::vector<float> glow;
    std::vector<uint32_t> indices;  // triangles
    Vec3 boundsMin, boundsMax;
    uint64_t version = 1;

    // A vertex's attributes, with the defaults above where a list is shorter than the vertices.
    Vec3 normalAt(size_t i) const { return i < normals.size() ? normals[i] : Vec3::up(); }
    Vec2 uvAt(size_t i) const { return i < uvs.size() ? uvs[i] : Vec2{}; }
    Color colorAt(size_t i) const { return i < colors.size() ? colors[i] : Color::white(); }
    float paintAt(size_t i) const { return i < paint.size() ? paint[i] : 1.0f; }
    float glowAt(size_t i) const { return i < glow.size() ? glow[i] : 0.0f; }

    void recalculateBounds();
    void recalculateNormals();
    void changed() { ++version; }
};
using MeshPtr = std::shared_ptr<Mesh>;

template <>
struct ValueTraits<MeshPtr> {
    static constexpr ValueKind kind = ValueKind::String;
    static Value get(const MeshPtr& m) { return m ? m->name : std::string(); }
    static bool set(MeshPtr&, const Value&) { return false; }
};

// Primitive shapes, unit sized and centred on the origin (a plane lies in XZ).
namespace meshes {
MeshPtr box(Vec3 size = Vec3::one());
MeshPtr plane(float width = 1, float depth = 1, int subdivisions = 1);
MeshPtr cylinder(float radius = 0.5f, float height = 1, int segments = 16);
MeshPtr sphere(float radius = 0.5f, int segments = 16);
// A flat band `width` wide along a line, its top facing up (a route drawn on a map); the first form
// fills a mesh already drawn, which the renderer then uploads again.
void ribbon(Mesh& mesh, const std::vector<Vec3>& line, float width);
MeshPtr ribbon(const std::vector<Vec3>& line, float width);
}  // namespace meshes

struct Material {
    Color color = Color::white();
    std::string texture;  // asset name; empty: plain colour
    // Metres of a box's faces that one repeat of the texture covers, across and up (0, 0: the mesh's
    // own uvs). Each face of the scaled box takes a whole number of repeats from its lower corner, so
    // a façade of windows fits a building's walls whatever its size, on one shared box.
    Vec2 tileSize;
    bool unlit = false;
    bool transparent = false;
    float emission = 0;
};

class MeshFilter final : public Component {
    RT_CLASS(MeshFilter)
public:
    static void describe(Describer<MeshFilter>& d);
    MeshPtr mesh;
};

class MeshRenderer final : public Component {
    RT_CLASS(MeshRenderer)
public:
    static void describe(Describer<MeshRenderer>& d);
    Material material;
    bool castShadows = true;
    // Static objects never move: the renderer may batch them.
    bool isStatic = false;
    // Cameras draw the layers their culling mask names (0 to 31); a map's marks sit on a layer of their own.
    int layer = 0;
};

}  // namespace rt
