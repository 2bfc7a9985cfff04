// OBJ loading through tinyobjloader and glTF loading through tinygltf.
#include "platform/render/mesh_file.h"

#define TINYOBJLOADER_IMPLEMENTATION
#include <tiny_obj_loader.h>

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_INCLUDE_JSON
#define TINYGLTF_NO_INCLUDE_STB_IMAGE
#include <nlohmann/json.hpp>
#include <stb/stb_image.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace skidpad {

namespace {
// Mirror x and flip each triangle, so right-handed data reads the same in the left-handed world.
void toLeftHanded(MeshData& m) {
  // Mirroring positions alone would turn every triangle inside out; swapping two corners of each
  // restores its front. Normals are mirrored with the positions so that they still point the same
  // way relative to the surface.
  for (auto& p : m.positions) p.x = -p.x;
  for (auto& n : m.normals) n.x = -n.x;
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) std::swap(m.indices[i + 1], m.indices[i + 2]);
}

// Normals count as present when there is one per position; otherwise all are rebuilt. Indices must
// already be in range, which both loaders check before calling this.
void fillMissingNormals(MeshData& m) {
  if (m.normals.size() == m.positions.size()) return;
  m.normals.assign(m.positions.size(), Vec3{});
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
    // The cross product's length is twice the triangle's area, so large triangles weigh more in
    // the sum at a shared vertex. Vertices used by a single triangle end up with its flat normal.
    Vec3 n = cross(b - a, c - a);
    for (int k = 0; k < 3; ++k) m.normals[m.indices[i + static_cast<std::size_t>(k)]] += n;
  }
  for (auto& n : m.normals) n = n.normalized();
}

std::optional<MeshData> loadObj(const std::string& path, std::string& error) {
  tinyobj::ObjReader reader;
  tinyobj::ObjReaderConfig config;
  // Splits larger polygons, so that each three corners in the index list form one triangle.
  config.triangulate = true;
  if (!reader.ParseFromFile(path, config)) {
    error = reader.Error().empty() ? "cannot be read" : reader.Error();
    return std::nullopt;
  }
  const auto& attrib = reader.GetAttrib();
  MeshData m;
  // Cleared by the first corner without a usable normal; the file's normals are then dropped as a
  // whole.
  bool normals = true;
  for (const auto& shape : reader.GetShapes())
    for (const auto& idx : shape.mesh.indices) {
      // Tests the last of the vertex's three floats: with 8 vertices (24 floats) index 7 reaches
      // float 23 and passes, index 8 reaches 26 and fails.
      if (idx.vertex_index < 0 || static_cast<std::size_t>(3 * idx.vertex_index + 2) >= attrib.vertices.size()) {
        error = "a face names a missing vertex";
        return std::nullopt;
      }
      std::size_t v = static_cast<std::size_t>(idx.vertex_index);
      // OBJ indexes position, normal and texture coordinate separately, while the GPU takes one
      // index for all three, so each corner becomes a vertex of its own.
      m.positions.push_back({attrib.vertices[3 * v], attrib.vertices[3 * v + 1], attrib.vertices[3 * v + 2]});
      if (idx.normal_index >= 0 && static_cast<std::size_t>(3 * idx.normal_index + 2) < attrib.normals.size()) {
        std::size_t n = static_cast<std::size_t>(idx.normal_index);
        m.normals.push_back({attrib.normals[3 * n], attrib.normals[3 * n + 1], attrib.normals[3 * n + 2]});
      } else {
        normals = false;
      }
      if (idx.texcoord_index >= 0 && static_cast<std::size_t>(2 * idx.texcoord_index + 1) < attrib.texcoords.size()) {
        std::size_t t = static_cast<std::size_t>(idx.texcoord_index);
        m.uvs.push_back({attrib.texcoords[2 * t], attrib.texcoords[2 * t + 1]});
      } else {
        // A placeholder keeps `uvs` the same length as `positions`.
        m.uvs.push_back({0, 0});
      }
      // The size before the push is the new corner's number, so indices run 0, 1, 2 and on, across
      // shapes too.
      m.indices.push_back(static_cast<uint32_t>(m.indices.size()));
    }
  if (m.indices.empty()) {
    error = "holds no faces";
    return std::nullopt;
  }
  // After a gap the list no longer lines up with the positions; emptying it makes
  // `fillMissingNormals` compute flat normals for the whole mesh.
  if (!normals) m.normals.clear();
  toLeftHanded(m);
  fillMissingNormals(m);
  return m;
}

// Reads accessor `index` as `components` floats per element.
bool readFloats(const tinygltf::Model& model, int index, int components, std::vector<float>& out) {
  if (index < 0 || index >= static_cast<int>(model.accessors.size())) return false;
  const auto& acc = model.accessors[static_cast<std::size_t>(index)];
  // Accepts plain floats stored in a buffer view; normalized integer attributes are refused.
  if (acc.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || acc.bufferView < 0) return false;
  if (tinygltf::GetNumComponentsInType(static_cast<uint32_t>(acc.type)) != components) return false;
  const auto& view = model.bufferViews[static_cast<std::size_t>(acc.bufferView)];
  const auto& buf = model.buffers[static_cast<std::size_t>(view.buffer)];
  // A byteStride of 0 means the elements are tightly packed; otherwise it is the step between
  // interleaved elements.
  std::size_t stride = view.byteStride ? view.byteStride : static_cast<std::size_t>(components) * sizeof(float);
  std::size_t start = view.byteOffset + acc.byteOffset;
  // The last element needs its own bytes, not a full stride: 3 positions at stride 32 from offset
  // 0 need 2 * 32 + 12 = 76 bytes. The `count > 0` test keeps `count - 1` from wrapping round.
  if (acc.count > 0 && start + stride * (acc.count - 1) + static_cast<std::size_t>(components) * sizeof(float) > buf.data.size())
    return false;
  out.resize(acc.count * static_cast<std::size_t>(components));
  for (std::size_t i = 0; i < acc.count; ++i)
    std::memcpy(&out[i * static_cast<std::size_t>(components)], &buf.data[start + i * stride],
                static_cast<std::size_t>(components) * sizeof(float));
  return true;
}

// Widens 8, 16 or 32-bit indices to 32 bits. It checks them against the buffer's size, not the
// vertex count; `loadGltf` does that.
bool readIndices(const tinygltf::Model& model, int index, std::vector<uint32_t>& out) {
  if (index < 0 || index >= static_cast<int>(model.accessors.size())) return false;
  const auto& acc = model.accessors[static_cast<std::size_t>(index)];
  if (acc.bufferView < 0) return false;
  const auto& view = model.bufferViews[static_cast<std::size_t>(acc.bufferView)];
  const auto& buf = model.buffers[static_cast<std::size_t>(view.buffer)];
  std::size_t size = acc.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT     ? 4
                     : acc.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ? 2
                     : acc.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE  ? 1
                                                                                   : 0;
  // Size 0 marks a component type that cannot be an index.
  if (size == 0) return false;
  std::size_t stride = view.byteStride ? view.byteStride : size;
  std::size_t start = view.byteOffset + acc.byteOffset;
  if (acc.count > 0 && start + stride * (acc.count - 1) + size > buf.data.size()) return false;
  out.resize(acc.count);
  for (std::size_t i = 0; i < acc.count; ++i) {
    const unsigned char* p = &buf.data[start + i * stride];
    out[i] = size == 4 ? *reinterpret_cast<const uint32_t*>(p) : size == 2 ? *reinterpret_cast<const uint16_t*>(p) : *p;
  }
  return true;
}

std::optional<MeshData> loadGltf(const std::string& path, bool binary, std::string& error) {
  tinygltf::Model model;
  tinygltf::TinyGLTF loader;
  std::string warn;
  bool ok = binary ? loader.LoadBinaryFromFile(&model, &error, &warn, path)
                   : loader.LoadASCIIFromFile(&model, &error, &warn, path);
  if (!ok) {
    if (error.empty()) error = "cannot be read";
    return std::nullopt;
  }
  MeshData m;
  // Goes through the meshes themselves, not the scene's nodes, so each is taken once, in its own
  // coordinates, without node transforms.
  for (const auto& mesh : model.meshes)
    for (const auto& prim : mesh.primitives) {
      // A mode of -1 means the file gave none, for which glTF's default is triangles. Points,
      // lines, strips and fans are skipped without an error.
      if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) continue;
      auto pos = prim.attributes.find("POSITION");
      if (pos == prim.attributes.end()) continue;
      std::vector<float> p, n, uv;
      if (!readFloats(model, pos->second, 3, p)) {
        error = "a mesh has unreadable positions";
        return std::nullopt;
      }
      std::size_t count = p.size() / 3;
      auto nit = prim.attributes.find("NORMAL");
      // Unlike positions, normals and texture coordinates are optional: an unreadable or wrongly
      // sized set is treated as absent and does not fail the load.
      bool hasNormals = nit != prim.attributes.end() && readFloats(model, nit->second, 3, n) && n.size() == p.size();
      auto uit = prim.attributes.find("TEXCOORD_0");
      bool hasUvs = uit != prim.attributes.end() && readFloats(model, uit->second, 2, uv) && uv.size() == count * 2;
      std::vector<uint32_t> idx;
      if (prim.indices >= 0) {
        if (!readIndices(model, prim.indices, idx)) {
          error = "a mesh has unreadable indices";
          return std::nullopt;
        }
      } else {
        // Without indices the vertices are used in order, three to a triangle.
        for (uint32_t i = 0; i < count; ++i) idx.push_back(i);
      }
      // Taken before this primitive's vertices are appended. If 24 are already there, its local
      // index 5 becomes 29.
      uint32_t base = static_cast<uint32_t>(m.positions.size());
      for (std::size_t i = 0; i < count; ++i) {
        m.positions.push_back({p[3 * i], p[3 * i + 1], p[3 * i + 2]});
        m.normals.push_back(hasNormals ? Vec3{n[3 * i], n[3 * i + 1], n[3 * i + 2]} : Vec3{});
        m.uvs.push_back(hasUvs ? Vec2{uv[2 * i], uv[2 * i + 1]} : Vec2{});
      }
      for (uint32_t i : idx) {
        // Checked before `base` is added, as the sum could otherwise name a vertex of another
        // primitive.
        if (i >= count) {
          error = "a triangle names a missing vertex";
          return std::nullopt;
        }
        m.indices.push_back(base + i);
      }
    }
  if (m.indices.empty()) {
    error = "holds no triangle meshes";
    return std::nullopt;
  }
  toLeftHanded(m);
  // A zero normal marks a vertex whose primitive had none. One such vertex has the normals of the
  // whole mesh recomputed, including those the file supplied.
  bool anyMissing = std::any_of(m.normals.begin(), m.normals.end(), [](Vec3 v) { return v == Vec3{}; });
  if (anyMissing) m.normals.clear();
  fillMissingNormals(m);
  return m;
}
}  // namespace

// Picks the loader by the file name's ending, not its content.
std::optional<MeshData> loadMeshFile(const std::string& path, std::string& error) {
  auto ends = [&](const char* ext) {
    std::string e(ext);
    if (path.size() < e.size()) return false;
    std::string tail = path.substr(path.size() - e.size());
    // Lower-cases the tail, so "Car.OBJ" matches ".obj". The unsigned char parameter matters
    // because `tolower` is undefined for negative values.
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail == e;
  };
  if (ends(".obj")) return loadObj(path, error);
  if (ends(".gltf")) return loadGltf(path, false, error);
  if (ends(".glb")) return loadGltf(path, true, error);
  error = "is not a mesh file (.obj, .gltf or .glb)";
  return std::nullopt;
}

}  // namespace skidpad
