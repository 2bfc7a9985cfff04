// GlRenderer: draws the render world of an engine with OpenGL 3.3 — the sun's
// shadow map, opaque meshes (their depth first, so each pixel is shaded
// once), the sky where they left the screen empty, then
// transparent meshes back to front, particles and 3D text — from the camera
// the world says is rendering. It only draws: particles advance in the
// engine's frame. Meshes outside the camera's view (or the sun's shadow box)
// are skipped; opaque meshes that share a mesh and a look (trees, cones,
// pick-ups) are one instanced draw call, and meshes built at run time
// (skid-mark sections) are merged per material into one. The quality level
// sets the resolution scale, shadows, particle counts and multisampling.
#pragma once

#include "core/math/quat.h"
#include "core/math/vec3.h"
#include "core/render/drawn_poses.h"
#include "platform/render/decoded_assets.h"
#include "platform/render/gl_shader.h"
#include "platform/render/gpu_mesh.h"
#include "platform/render/instance_buffer.h"
#include "platform/render/mat4.h"
#include "platform/render/sprite_batch.h"
#include "platform/render/text_layout.h"
#include "platform/render/texture_cache.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace skidpad {

class Camera;
class Engine;
class GlyphSource;
class Material;
class MeshRenderer;
class RenderWorld;
struct QualityLevel;

struct RenderStats {
  int drawCalls = 0;
  int meshesDrawn = 0;
  // Meshes left out because the camera cannot see them.
  int meshesCulled = 0;
  // Run-time meshes merged into batches, and the batches drawn for them.
  int batchedMeshes = 0;
  int batches = 0;
  int particles = 0;
};

class GlRenderer {
 public:
  // Needs a current OpenGL 3.3 context; on failure returns nullptr with the reason.
  static std::unique_ptr<GlRenderer> create(const std::string& assetsDir, std::string& error);
  ~GlRenderer();

  // Draws the engine's world into the default framebuffer of `width` x `height` pixels.
  void render(Engine& engine, int width, int height);

  // Uploads meshes and images a loading worker decoded (main thread).
  void adopt(DecodedBatch batch);

  TextureCache& textures() { return textures_; }
  void setGlyphSource(const GlyphSource* glyphs) { glyphs_ = glyphs; }
  const RenderStats& stats() const { return stats_; }

 private:
  struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0, samples = 0;
  };
  struct DrawItem {
    const MeshRenderer* renderer;
    const GpuMesh* mesh;
    const Material* material;
    float model[16];
    float normal[9];
    float distance;
    // The mesh's bounding sphere in the world.
    Vec3 centre;
    float radius;
  };
  // Instances [first, first + count) of a pass's buffer, drawn with one mesh and material.
  struct DrawRun {
    const GpuMesh* mesh;
    const Material* material;
    bool receiveShadows;
    int first, count;
  };
  // Surface programs: unlit; lit per pixel without, with hard and with soft
  // shadows; lit per vertex.
  enum SurfaceVariant { kUnlit, kLit, kLitShadowed, kLitSoftShadowed, kLitPerVertex, kSurfaceVariants };
  struct Batch {
    const Material* material = nullptr;
    std::vector<float> vertices;
    std::vector<uint32_t> indices;
    Vec3 centre;
    int meshes = 0;
    std::unique_ptr<GpuMesh> gpu;
  };

  // The eye, the sun and the target of one frame.
  struct View {
    const Camera* camera = nullptr;
    Vec3 position;
    Quat rotation;
    Mat4 viewProj, lightViewProj;
    Vec3 sunDirection, sunColor, ambient;
    // Size of the scene target, and whether it is the screen itself.
    int width = 0, height = 0;
    bool direct = true;
  };

  explicit GlRenderer(const std::string& assetsDir) : textures_(assetsDir), assetsDir_(assetsDir) {}
  bool init(std::string& error);
  const GpuMesh* meshFor(const std::string& name);
  void ensureTarget(Target& t, int w, int h, int samples);
  void releaseTarget(Target& t);
  void ensureShadowMap(int size);
  SurfaceVariant variantOf(const Material& m, bool receiveShadows) const;
  void setMaterial(const Material& m, bool receiveShadows);
  void drawRun(const DrawRun& run);

  // The steps of a frame, in order.
  View viewOf(Engine& engine, const Camera& cam, int width, int height) const;
  void gather(const RenderWorld& world, const View& view, std::vector<DrawItem>& opaque,
              std::vector<DrawItem>& transparent);
  void addToBatch(const MeshRenderer& r);
  void drawShadowMap(Engine& engine, const QualityLevel& q, View& view, const std::vector<DrawItem>& opaque);
  void beginTarget(const QualityLevel& q, View& view);
  void setSurfaceFrame(const View& view);
  void planSurfaces(const View& view, std::vector<DrawItem>& opaque, std::vector<DrawItem>& transparent);
  void addRuns(const std::vector<const DrawItem*>& items, std::vector<DrawRun>& runs, InstanceBuffer& into,
               bool meshOnly);
  void addBatchRuns(bool transparent, std::vector<DrawRun>& runs);
  void drawOpaque(const View& view);
  void drawSky(const View& view);
  void drawTransparent();
  void drawParticles(const RenderWorld& world, const View& view);
  void drawText(const RenderWorld& world);
  void present(const View& view, int width, int height);

  TextureCache textures_;
  std::string assetsDir_;
  std::array<GlShader, kSurfaceVariants> surfaces_;
  SurfaceVariant softVariant_ = kLitShadowed;
  bool vertexLighting_ = false;
  GlShader depth_, sky_, sprite_;
  std::unique_ptr<InstanceBuffer> surfaceInstances_, shadowInstances_;
  std::vector<DrawRun> opaqueRuns_, opaqueBatchRuns_, transparentBatchRuns_, transparentRuns_, shadowRuns_;
  std::vector<const DrawItem*> runItems_;
  std::map<std::string, std::unique_ptr<GpuMesh>> meshes_;
  std::map<std::string, bool> failedMeshes_;
  std::map<uint64_t, Batch> batches_;
  std::vector<std::shared_ptr<Material>> frameMaterials_;
  std::unique_ptr<SpriteBatch> sprites_;
  GLuint skyVao_ = 0;
  Target scene_, resolve_;
  GLuint shadowFbo_ = 0, shadowTex_ = 0;
  int shadowSize_ = 0;
  bool shadowsOn_ = false;
  const GlyphSource* glyphs_ = nullptr;
  DrawnPoses poses_;
  std::vector<GlyphQuad> glyphQuads_;
  RenderStats stats_;
};

}  // namespace skidpad
