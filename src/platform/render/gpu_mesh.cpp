// Vertex array set-up, upload and drawing.
#include "platform/render/gpu_mesh.h"

namespace skidpad {

// Position 3, normal 3, uv 2.
GpuMesh::GpuMesh() : vertexArray_({3, 3, 2}) {}

// Interleaves the separate arrays, 8 floats per position, so 3 positions give 24 floats. Normals
// or UVs that run short are filled in with straight up and (0, 0).
void GpuMesh::upload(const MeshData& d) {
  std::vector<float> v;
  v.reserve(d.positions.size() * kStride);
  for (std::size_t i = 0; i < d.positions.size(); ++i) {
    Vec3 p = d.positions[i];
    Vec3 n = i < d.normals.size() ? d.normals[i] : Vec3{0, 1, 0};
    Vec2 uv = i < d.uvs.size() ? d.uvs[i] : Vec2{0, 0};
    v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
  }
  upload(v, d.indices, false);
  // Only this overload sets the bounds; the one taking raw floats leaves them as they were.
  bounds_ = boundingSphere(d.positions);
}

void GpuMesh::upload(const std::vector<float>& vertices, const std::vector<uint32_t>& indices, bool stream) {
  vertexArray_.upload(vertices, indices, stream ? GL_STREAM_DRAW : GL_STATIC_DRAW);
  indexCount_ = static_cast<int>(indices.size());
}

// The callback runs while this mesh's vertex array is bound, so the instance attributes are
// recorded in that array, next to the mesh's own.
void GpuMesh::drawInstances(const InstanceBuffer& instances, int first, int count) const {
  vertexArray_.drawTrianglesInstanced(indexCount_, count, [&] { instances.bindFrom(first); });
}

}  // namespace skidpad
