// GlRenderer: draws the render world of an engine with OpenGL 3.3 — sky, the
// sun's shadow map, opaque meshes, then transparent ones back to front,
// particles and 3D text — from the camera the world says is rendering. It only
// draws: particles advance in the engine's frame. Meshes
// built at run time (skid-mark sections) are merged per material into one
// draw call. The quality level sets the resolution scale, shadows, particle
// counts and multisampling.
#pragma once

#include "core/math/quat.h"
#include "core/math/vec3.h"
#include "core/render/drawn_poses.h"
#include "platform/render/decoded_assets.h"
#include "platform/render/gl_shader.h"
#include "platform/render/gpu_mesh.h"
#include "platform/render/mat4.h"
#include "platform/render/sprite_batch.h"
#include "platform/render/text_layout.h"
#include "platform/render/texture_cache.h"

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
  };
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
  void setMaterial(const Material& m, bool receiveShadows);
  void drawItem(const DrawItem& item);
  void drawBatch(Batch& b);

  // The steps of a frame, in order.
  View viewOf(Engine& engine, const Camera& cam, int width, int height) const;
  void gather(const RenderWorld& world, const View& view, std::vector<DrawItem>& opaque,
              std::vector<DrawItem>& transparent);
  void addToBatch(const MeshRenderer& r);
  void drawShadowMap(Engine& engine, const QualityLevel& q, View& view, const std::vector<DrawItem>& opaque);
  void beginTarget(const QualityLevel& q, View& view);
  void drawSky(const View& view);
  void setSurfaceFrame(const QualityLevel& q, const View& view);
  void drawSurfaces(std::vector<DrawItem>& opaque, std::vector<DrawItem>& transparent);
  void drawParticles(const RenderWorld& world, const View& view);
  void drawText(const RenderWorld& world);
  void present(const View& view, int width, int height);

  TextureCache textures_;
  std::string assetsDir_;
  GlShader surface_, shadow_, sky_, sprite_;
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
