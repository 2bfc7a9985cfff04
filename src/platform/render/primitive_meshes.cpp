// Geometry of the built-in shapes.
#include "platform/render/primitive_meshes.h"

#include <cmath>

namespace skidpad {

namespace {
// Generates the built-in shapes as indexed triangles, wound clockwise as seen from the front.
// `primitiveMesh` and `coarsePrimitiveMesh` map a name to a generator and its fixed level of
// detail. Flat-faced shapes append separate corners for each face, so edges stay sharp, while the
// plane and the sphere share vertices across a grid.
constexpr float kPi = 3.14159265358979f;

// Adds a quad a-b-c-d given clockwise as seen from its front.
void quad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n, Vec2 uvScale = {1, 1}) {
  // Taken before the corners are added, so quads can be appended to a mesh that already has
  // vertices.
  uint32_t base = static_cast<uint32_t>(m.positions.size());
  for (Vec3 p : {a, b, c, d}) {
    m.positions.push_back(p);
    m.normals.push_back(n);
  }
  // Same order as a, b, c, d: v grows from a to b and u from b to c.
  m.uvs.insert(m.uvs.end(), {{0, 0}, {0, uvScale.y}, {uvScale.x, uvScale.y}, {uvScale.x, 0}});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshData box() {
  MeshData m;
  float h = 0.5f;
  // Each face: bottom-left, top-left, top-right, bottom-right seen from outside (clockwise).
  quad(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});  // back (-z), seen from -z
  quad(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});      // front (+z)
  quad(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0}); // left
  quad(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});      // right
  quad(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});      // top
  quad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0}); // bottom
  return m;
}

// A level grid facing +y. `cells` must be above 0, as it is a divisor; 10 cells give 11 * 11 = 121
// vertices and 200 triangles.
MeshData plane(float size, int cells) {
  MeshData m;
  float step = size / static_cast<float>(cells), start = -size / 2;
  for (int i = 0; i <= cells; ++i)
    for (int j = 0; j <= cells; ++j) {
      m.positions.push_back({start + step * static_cast<float>(j), 0, start + step * static_cast<float>(i)});
      m.normals.push_back({0, 1, 0});
      m.uvs.push_back({static_cast<float>(j) / static_cast<float>(cells), static_cast<float>(i) / static_cast<float>(cells)});
    }
  uint32_t row = static_cast<uint32_t>(cells + 1);
  for (uint32_t i = 0; i < static_cast<uint32_t>(cells); ++i)
    for (uint32_t j = 0; j < static_cast<uint32_t>(cells); ++j) {
      // b is the next row (+z) and d the next column (+x), so a-b-c-d runs clockwise from above.
      // With 10 cells the first square is 0, 11, 12, 1.
      uint32_t a = i * row + j, b = (i + 1) * row + j, c = b + 1, d = a + 1;
      m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
    }
  return m;
}

MeshData quadMesh() {
  MeshData m;
  // Faces -z, so a viewer looking along +z sees its front.
  quad(m, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
  return m;
}

// Each side adds 4 wall vertices and a 3-vertex wedge for each cap, so 24 sides make 240 vertices
// and 96 triangles.
MeshData cylinder(int sides) {
  MeshData m;
  float r = 0.5f, h = 1;
  for (int i = 0; i < sides; ++i) {
    float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
    float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
    Vec3 p0{std::cos(a0) * r, 0, std::sin(a0) * r}, p1{std::cos(a1) * r, 0, std::sin(a1) * r};
    uint32_t base = static_cast<uint32_t>(m.positions.size());
    for (auto [p, y] : {std::pair{p0, -h}, {p0, h}, {p1, h}, {p1, -h}}) {
      m.positions.push_back({p.x, y, p.z});
      // The normal points straight out from the axis at each edge, not along the flat wall.
      // Neighbouring walls thus agree where they meet and the side shades as round.
      m.normals.push_back(Vec3{p.x, 0, p.z}.normalized());
    }
    float u0 = static_cast<float>(i) / static_cast<float>(sides), u1 = static_cast<float>(i + 1) / static_cast<float>(sides);
    m.uvs.insert(m.uvs.end(), {{u0, 0}, {u0, 1}, {u1, 1}, {u1, 0}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    for (float y : {h, -h}) {
      uint32_t c = static_cast<uint32_t>(m.positions.size());
      // Caps need vertices of their own, because their normals point up or down while the wall's
      // point outward.
      Vec3 n{0, y > 0 ? 1.0f : -1.0f, 0};
      m.positions.insert(m.positions.end(), {{0, y, 0}, {p0.x, y, p0.z}, {p1.x, y, p1.z}});
      m.normals.insert(m.normals.end(), {n, n, n});
      // p0 and p1 lie within 0.5 of the axis, so the cap shows a disc cut from the middle of the
      // texture.
      m.uvs.insert(m.uvs.end(), {{0.5f, 0.5f}, {0.5f + p0.x, 0.5f + p0.z}, {0.5f + p1.x, 0.5f + p1.z}});
      if (y > 0)
        m.indices.insert(m.indices.end(), {c, c + 2, c + 1});
      else
        m.indices.insert(m.indices.end(), {c, c + 1, c + 2});
    }
  }
  return m;
}

MeshData sphere(int rings, int segments) {
  MeshData m;
  for (int i = 0; i <= rings; ++i) {
    float v = static_cast<float>(i) / static_cast<float>(rings);
    float phi = v * kPi;
    // Runs one step past the last segment, repeating the first column's position with u = 1.
    // Sharing that column would squeeze the whole texture backwards into the last segment.
    for (int j = 0; j <= segments; ++j) {
      float u = static_cast<float>(j) / static_cast<float>(segments);
      float theta = u * 2 * kPi;
      // phi runs from the bottom pole (y = -1) to the top one. The vector has unit length, so it
      // serves as the normal, and half of it as the position.
      Vec3 n{std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta)};
      m.positions.push_back(n * 0.5f);
      m.normals.push_back(n);
      m.uvs.push_back({u, v});
    }
  }
  uint32_t row = static_cast<uint32_t>(segments + 1);
  for (uint32_t i = 0; i < static_cast<uint32_t>(rings); ++i)
    for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
      // Each row at a pole is a single point, so one triangle of each square there has no area.
      uint32_t a = i * row + j, b = (i + 1) * row + j, c = b + 1, d = a + 1;
      m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
    }
  return m;
}
}  // namespace

std::optional<MeshData> primitiveMesh(std::string_view name) {
  if (name == "box" || name == "cube") return box();
  if (name == "plane") return plane(10, 10);
  if (name == "quad") return quadMesh();
  if (name == "cylinder") return cylinder(24);
  if (name == "sphere") return sphere(16, 24);
  return std::nullopt;
}

std::optional<MeshData> coarsePrimitiveMesh(std::string_view name) {
  // 8 * 12 * 2 = 192 triangles against 16 * 24 * 2 = 768 for the full sphere.
  if (name == "sphere") return sphere(8, 12);
  return std::nullopt;
}

}  // namespace skidpad
