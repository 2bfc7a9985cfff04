// Mesh files: OBJ and glTF read into left-handed geometry, and broken files
// rejected with their reason.
#include "platform/render/mesh_file.h"
#include "support/probe.h"

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

// One triangle in the right-handed x-y plane, wound counter-clockwise towards +z.
const char* kObj = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\nf 1/1 2/2 3/3\n";

// The same triangle as glTF with an embedded buffer: 3 float positions (36 bytes), 3 short indices.
const char* kGltf = R"({"asset": {"version": "2.0"},
  "buffers": [{"byteLength": 42, "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAABAAIA"}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
  "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
                {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}],
  "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}]})";

TEST(MeshFile, ObjAndGltfTrianglesComeOutMirroredWithTheirNormalsFacingTheViewer) {
  auto dir = writeTree({{"tri.obj", kObj}, {"tri.gltf", kGltf}});
  for (const char* name : {"tri.obj", "tri.gltf"}) {
    std::string error;
    auto m = loadMeshFile(dir + "/" + name, error);
    ASSERT_TRUE(m) << name << ": " << error;
    ASSERT_EQ(m->indices.size(), 3u) << name;
    EXPECT_EQ(m->positions[m->indices[0]], (Vec3{0, 0, 0})) << name;
    bool mirrored = false;
    for (Vec3 p : m->positions) mirrored = mirrored || p.x == -1;
    EXPECT_TRUE(mirrored) << name << ": x is mirrored";
    // Mirroring x keeps the face towards +z: the normals say so, and the winding is clockwise seen from there.
    for (Vec3 n : m->normals) EXPECT_NEAR(n.z, 1, 1e-5) << name;
    Vec3 a = m->positions[m->indices[0]], b = m->positions[m->indices[1]], c = m->positions[m->indices[2]];
    EXPECT_GT(dot(cross(b - a, c - a), Vec3{0, 0, 1}), 0) << name << ": clockwise front";
  }
}

TEST(MeshFile, BrokenFilesAreRejectedWithAReason) {
  auto dir = writeTree({{"bad.obj", "v 0 0 0\nf 1 2 3\n"}, {"bad.gltf", "{\"asset\": "}, {"notes.txt", "hello"}});
  for (const char* name : {"bad.obj", "bad.gltf", "notes.txt", "missing.obj"}) {
    std::string error;
    EXPECT_FALSE(loadMeshFile(dir + "/" + name, error)) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
}

}  // namespace
}  // namespace skidpad::test
