// The models in assets/meshes load, face outwards and are shared; broken documents say what is wrong.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/mesh_assets.h"
#include "platform/world.h"

namespace {

// Every triangle's normal should point away from the part it belongs to, which for these convex
// parts means away from the part's centre; a model may have the odd inner face, so most is enough.
double outwardShare(const rt::Mesh& m) {
    // The direction is judged by comparing two normals: the one that follows from the order of a
    // triangle's corners and the one stored at its first corner. A triangle counts as outward when
    // they point to the same side.
    int outward = 0, total = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        rt::Vec3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]],
                 c = m.vertices[m.indices[i + 2]];
        rt::Vec3 n = rt::cross(b - a, c - a);
        // A triangle with almost no area has no dependable direction, so it is left out of the
        // total as well and does not lower the share.
        if (n.sqrLength() < 1e-12f) continue;
        ++total;
        rt::Vec3 stored = m.normals[m.indices[i]];
        outward += rt::dot(n, stored) > 0 ? 1 : 0;
    }
    // A mesh with nothing to count gives 0, so an empty mesh fails a check for 1.0 instead of
    // passing it.
    return total ? static_cast<double>(outward) / total : 0;
}

TEST(Primitives, FaceOutwardsAndWindTheSameWay) {
    for (const rt::MeshPtr& m : {rt::meshes::box({1, 2, 3}), rt::meshes::cylinder(), rt::meshes::sphere()}) {
        // These shapes are centred on the origin, so a vertex's own position points outwards and
        // can be compared with its normal.
        for (size_t i = 0; i < m->vertices.size(); ++i)
            EXPECT_GT(rt::dot(m->normals[i], m->vertices[i]), 0) << m->name << " vertex " << i;
        EXPECT_EQ(outwardShare(*m), 1.0) << m->name;
    }
    rt::MeshPtr plane = rt::meshes::plane(4, 4, 2);
    // The plane lies through the origin, where that product would be 0, so its normals are
    // compared with straight up instead.
    for (rt::Vec3 n : plane->normals) EXPECT_EQ(n, (rt::Vec3{0, 1, 0}));
    EXPECT_EQ(outwardShare(*plane), 1.0);
}

TEST(MeshAssets, EveryModelLoadsAndIsSharedByName) {
    rt::World world;
    int models = 0;
    for (const auto& entry : std::filesystem::directory_iterator(world.assetDir() + "/meshes")) {
        if (entry.path().extension() != ".json") continue;
        ++models;
        std::string name = entry.path().stem().string();
        rt::MeshPtr mesh = world.meshAssets().get(name);
        EXPECT_GT(mesh->indices.size(), 12u) << name;
        EXPECT_EQ(mesh->colors.size(), mesh->vertices.size()) << name;
        // The share must be exactly 1.0, so one triangle wound the wrong way fails the whole
        // model.
        EXPECT_EQ(outwardShare(*mesh), 1.0) << name;
        // This compares pointers, not contents: a second request has to return the very same mesh
        // object.
        EXPECT_EQ(world.meshAssets().get(name), mesh) << "one mesh per name";
    }
    // The loop checks only what it finds, so this lower bound keeps a nearly empty folder from
    // passing.
    EXPECT_GE(models, 6);
    for (const char* name : {"ambulance", "car", "wheel", "building", "tree", "person"})
        EXPECT_FALSE(world.meshAssets().get(name)->vertices.empty()) << name;
    EXPECT_FALSE(world.log().contains(rt::LogLevel::Error, "Mesh"));
    rt::MeshPtr ambulance = world.meshAssets().get("ambulance");
    EXPECT_NEAR(ambulance->boundsMin.y, 0.3f, 0.01f) << "stands on its wheels' axle height";
    EXPECT_GT(ambulance->boundsMax.z, 2.5f) << "faces +Z";
}

// One document to refuse, with a piece of text its error must contain; the rest of the message is
// free to change.
struct BadDocument {
    const char* json;
    const char* reason;
};

class BrokenModel : public ::testing::TestWithParam<BadDocument> {};

TEST_P(BrokenModel, IsRefusedWithItsReason) {
    rt::Mesh mesh;
    std::string error;
    EXPECT_FALSE(rt::parseMeshDocument(GetParam().json, mesh, error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    // The parser must leave the mesh empty even when earlier parts were good, as in the document
    // whose first box is fine and whose second has a letter in "at".
    EXPECT_TRUE(mesh.vertices.empty()) << "nothing half-built";
}

// Each document is meant to fail for one reason. With a single vertex, only index 0 exists:
// [0,0,1] has a proper count but refers to a vertex that is not there, while [0] refers to a real
// one but does not make a triangle.
INSTANTIATE_TEST_SUITE_P(
    Documents, BrokenModel,
    ::testing::Values(
        BadDocument{"not json", "not a JSON object"}, BadDocument{"[1,2]", "not a JSON object"},
        BadDocument{R"({"parts": []})", "non-empty \"parts\""},
        BadDocument{R"({"parts": [{"size": [1,1,1]}]})", "part 0: every part needs a \"shape\""},
        BadDocument{R"({"parts": [{"shape": "cone"}]})", "unknown shape \"cone\""},
        BadDocument{R"({"parts": [{"shape": "box", "size": [1,0,1]}]})", "height of a box"},
        BadDocument{R"({"parts": [{"shape": "box", "size": [1,1]}]})", "\"size\" must be three numbers"},
        BadDocument{R"({"parts": [{"shape": "sphere", "segments": 1000}]})", "\"segments\""},
        BadDocument{R"({"parts": [{"shape": "box", "color": "red"}]})", "#rrggbb"},
        BadDocument{R"({"parts": [{"shape": "box"}, {"shape": "box", "at": [0, "a", 0]}]})", "part 1"},
        BadDocument{R"({"parts": [{"shape": "triangles", "vertices": [[0,0,0]], "indices": [0,0,1]}]})",
                    "index 1 is out of range"},
        BadDocument{R"({"parts": [{"shape": "triangles", "vertices": [[0,0,0]], "indices": [0]}]})",
                    "in threes"},
        BadDocument{R"({"parts": [{"shape": "box", "paint": "no"}]})", "\"paint\" must be true or false"},
        BadDocument{R"({"parts": [{"shape": "box", "glow": 2}]})", "\"glow\" must be a number from 0 to 1"}));

TEST(MeshAssets, EachPartSaysWhetherThePaintTakesItAndHowItGlows) {
    rt::Mesh mesh;
    std::string error;
    ASSERT_TRUE(rt::parseMeshDocument(R"({"parts": [{"shape": "box"},
        {"shape": "box", "at": [2, 0, 0], "color": "#d21f1f", "paint": false, "glow": 0.5}]})",
                                      mesh, error))
        << error;
    ASSERT_EQ(mesh.paint.size(), mesh.vertices.size());
    ASSERT_EQ(mesh.glow.size(), mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        // The second box is placed at x = 2 and the first at 0, so x > 1 tells their vertices
        // apart. The first leaves out both settings and so shows the defaults: full paint and no
        // glow.
        bool second = mesh.vertices[i].x > 1;
        EXPECT_EQ(mesh.paint[i], second ? 0.0f : 1.0f) << i;
        EXPECT_EQ(mesh.glow[i], second ? 0.5f : 0.0f) << i;
    }
}

// Every ambulance keeps its red crosses and belts red: no red part of a model is left to the paint,
// which would turn it olive on a yellow body or black on a green one.
TEST(MeshAssets, TheAmbulancesRedPartsAreNeverPainted) {
    rt::World world;
    int models = 0;
    for (const auto& entry : std::filesystem::directory_iterator(world.assetDir() + "/meshes")) {
        std::string name = entry.path().stem().string();
        // Searching backwards from position 0 can match only at the start, so this keeps the names
        // that begin with "ambulance".
        if (entry.path().extension() != ".json" || name.rfind("ambulance", 0) != 0) continue;
        ++models;
        rt::MeshPtr mesh = world.meshAssets().get(name);
        // The loop below reads paint by vertex index, so a size mismatch has to end the test
        // before it.
        ASSERT_EQ(mesh->paint.size(), mesh->vertices.size()) << name;
        int painted = 0;
        for (size_t i = 0; i < mesh->vertices.size(); ++i) {
            rt::Color c = mesh->colors[i];
            // The limits accept shades of red: #d21f1f is about 0.82, 0.12, 0.12 and counts, while
            // white fails on green and blue.
            if (c.r > 0.6f && c.g < 0.3f && c.b < 0.3f) {
                EXPECT_EQ(mesh->paint[i], 0.0f) << name << " vertex " << i;
            }
            painted += mesh->paint[i] > 0 ? 1 : 0;
        }
        // Without this, a model with paint switched off everywhere would pass the check on its red
        // parts.
        EXPECT_GT(painted, 0) << name << " takes its vehicle's colour somewhere";
    }
    EXPECT_EQ(models, 6) << "one model per ambulance of the selection";
}

TEST(MeshAssets, RawTrianglesAreFlatShadedAndPlaced) {
    rt::Mesh mesh;
    std::string error;
    ASSERT_TRUE(rt::parseMeshDocument(
        R"({"parts": [{"shape": "triangles", "vertices": [[0,0,0],[0,1,0],[1,0,0]], "indices": [0,1,2],
            "at": [0, 0, 5], "color": "#ff0000"}]})",
        mesh, error))
        << error;
    ASSERT_EQ(mesh.vertices.size(), 3u);
    EXPECT_EQ(mesh.vertices[1], (rt::Vec3{0, 1, 5}));
    // The normal follows from the corner order: the edges (0,1,0) and (1,0,0) have the cross
    // product (0,0,-1). Moving the part by "at" shifts its vertices but leaves this direction
    // alone.
    for (rt::Vec3 n : mesh.normals) EXPECT_EQ(n, (rt::Vec3{0, 0, -1}));
    EXPECT_EQ(mesh.colors[0], rt::Color::red());
}

TEST(MeshAssets, NamesThatLeaveTheAssetFolderAreRefused) {
    for (const char* bad :
         {"../secret", "a/../../b", "/etc/passwd", "", "a//b", "a\\b", "name with space", "./x"})
        EXPECT_FALSE(rt::isAssetName(bad)) << bad;
    // Slashes between folders, dashes and dots inside a name are accepted, so a stricter rule that
    // banned dots altogether would break "v1.2".
    for (const char* good : {"ambulance", "ui/button", "city/tree-2", "v1.2"})
        EXPECT_TRUE(rt::isAssetName(good)) << good;
    rt::World world;
    // A refused name still gives a mesh that can be used, only without vertices, so callers need
    // no null check for it.
    EXPECT_TRUE(world.meshAssets().get("../../etc/passwd")->vertices.empty());
    EXPECT_TRUE(world.log().contains(rt::LogLevel::Error, "not an asset name"));
}

}  // namespace
