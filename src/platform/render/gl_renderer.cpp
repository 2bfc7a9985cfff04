// The frame's steps: view, gather, shadow map, target, opaque surfaces, sky,
// transparent surfaces, particles, text, and onto the screen.
#include "platform/render/gl_renderer.h"

#include "core/engine/engine.h"
#include "core/log.h"
#include "core/math/scalar.h"
#include "core/object/object.h"
#include "core/render/camera.h"
#include "core/render/light.h"
#include "core/render/mesh_filter.h"
#include "core/render/mesh_renderer.h"
#include "core/render/particle_system.h"
#include "core/render/quality_settings.h"
#include "core/render/render_world.h"
#include "core/render/text_mesh.h"
#include "platform/render/frustum.h"
#include "platform/render/glyph_source.h"
#include "platform/render/mesh_file.h"
#include "platform/render/primitive_meshes.h"
#include "platform/render/shader_sources.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

namespace skidpad {

namespace {
// Draws one frame of the engine's render world with instanced OpenGL calls. gather turns renderers
// into draw items and merged batches, addRuns groups items into runs that point into an instance
// buffer, and the draw steps replay those runs. Meshes are cached by name, and decoded ones can be
// adopted ahead of use. The steps share GL state and members such as shadowsOn_ and the run lists,
// so they have to follow the order in render. Everything needs the renderer's context to be
// current.
const Vec3 kZenith{0.22f, 0.42f, 0.78f};
const Vec3 kHorizon{0.72f, 0.80f, 0.90f};
const Vec3 kGround{0.36f, 0.36f, 0.34f};
constexpr float kFogDensity = 0.0025f;
// Half the side of the square around the focus that the shadow map covers: 90 metres are spread
// over its texels, so a larger value reaches further but blurs the shadows.
constexpr float kShadowHalfExtent = 45;
// Runs with more triangles than this (rows of trees made of spheres) skip
// the depth pre-pass: a second trip through the vertex stage costs more than
// the shading it saves.
constexpr long kPrePassTriangleLimit = 20000;
// Shapes whose bounding sphere is at most this many pixels across the
// screen are drawn with their coarse version: its outline strays by about
// a fifth of a pixel there. Shadows keep the full shape.
constexpr float kCoarseBelowPixels = 12;

Vec3 rgb(Rgba c, float k = 1) { return {c.r * k, c.g * k, c.b * k}; }

// Normal matrix for run-time batches, whose normals addToBatch has already turned into world
// space.
constexpr float kIdentity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// What a run of instances must share: the mesh, and for surfaces the program,
// texture and texture repeats (the colour travels with each instance).
using RunKey = std::tuple<const GpuMesh*, int, GLuint, float, float>;

}  // namespace

// Needs a current context, as the version query and the shader builds both use it. When init
// fails, the local pointer destroys the half-built renderer and the caller gets null.
std::unique_ptr<GlRenderer> GlRenderer::create(const std::string& assetsDir, std::string& error) {
  // epoxy packs the version as ten times major plus minor: a 3.2 context gives 32, is refused, and
  // is reported as 32 / 10 = 3 and 32 % 10 = 2.
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is needed, this context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10);
    return nullptr;
  }
  std::unique_ptr<GlRenderer> r(new GlRenderer(assetsDir));
  if (!r->init(error)) return nullptr;
  return r;
}

bool GlRenderer::init(std::string& error) {
  // The entries must stand in the order of SurfaceVariant's values, because setMaterial indexes
  // surfaces_ with what variantOf returns.
  static constexpr const char* kVariantDefines[kSurfaceVariants] = {
      "#define LIT 0\n#define SHADOWS 0\n", "#define LIT 1\n#define SHADOWS 0\n",
      "#define LIT 1\n#define SHADOWS 1\n", "#define LIT 1\n#define SHADOWS 2\n", "#define LIT 2\n#define SHADOWS 0\n"};
  for (int v = 0; v < kSurfaceVariants; ++v)
    if (!surfaces_[static_cast<std::size_t>(v)].build(shaders::kSurfaceVertex, shaders::kSurfaceFragment, error,
                                                      kVariantDefines[v]))
      return false;
  if (!depth_.build(shaders::kDepthVertex, shaders::kDepthFragment, error)) return false;
  if (!sky_.build(shaders::kSkyVertex, shaders::kSkyFragment, error)) return false;
  if (!sprite_.build(shaders::kSpriteVertex, shaders::kSpriteFragment, error)) return false;
  // This vertex array stays without buffers; it exists because a core profile context refuses to
  // draw with none bound.
  glGenVertexArrays(1, &skyVao_);
  sprites_ = std::make_unique<SpriteBatch>();
  surfaceInstances_ = std::make_unique<InstanceBuffer>();
  shadowInstances_ = std::make_unique<InstanceBuffer>();
  return true;
}

// Also runs when init gave up part-way, so names are tested before they are deleted.
GlRenderer::~GlRenderer() {
  releaseTarget(scene_);
  releaseTarget(resolve_);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowTex_) glDeleteTextures(1, &shadowTex_);
  if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
}

// Asks the cache, then the built-in shapes, then the assets directory, so a built-in shape wins
// over a file of the same name. A failure is remembered, which keeps a missing file from being
// read and logged again each frame; a mesh adopted later under that name is still found, as the
// cache is asked first.
const GpuMesh* GlRenderer::meshFor(const std::string& name) {
  auto it = meshes_.find(name);
  if (it != meshes_.end()) return it->second.get();
  if (failedMeshes_.count(name)) return nullptr;
  std::optional<MeshData> data = primitiveMesh(name);
  if (!data) {
    std::string error;
    data = loadMeshFile(assetsDir_ + "/" + name, error);
    if (!data) {
      Log::error(assetsDir_ + "/" + name + ": " + error);
      failedMeshes_[name] = true;
      return nullptr;
    }
  }
  auto mesh = std::make_unique<GpuMesh>();
  mesh->upload(*data);
  // The mesh lives on the heap, so this pointer stays good when the map grows; draw items hold on
  // to it during a frame.
  const GpuMesh* raw = mesh.get();
  meshes_[name] = std::move(mesh);
  return raw;
}

// The coarse version of a built-in shape, or nullptr when it has none.
const GpuMesh* GlRenderer::coarseMeshFor(const std::string& name) {
  auto it = coarseMeshes_.find(name);
  if (it != coarseMeshes_.end()) return it->second.get();
  // The entry is made before it is known whether a coarse shape exists. A slot left null records
  // that there is none, so each name is looked up once.
  std::unique_ptr<GpuMesh>& slot = coarseMeshes_[name];
  if (std::optional<MeshData> data = coarsePrimitiveMesh(name)) {
    slot = std::make_unique<GpuMesh>();
    slot->upload(*data);
  }
  return slot.get();
}

void GlRenderer::adopt(DecodedBatch batch) {
  for (auto& [name, data] : batch.meshes) {
    // A mesh already held is kept: this saves an upload and leaves pointers given out by meshFor
    // valid.
    if (meshes_.count(name)) continue;
    auto mesh = std::make_unique<GpuMesh>();
    mesh->upload(data);
    meshes_[name] = std::move(mesh);
  }
  for (const DecodedImage& image : batch.images)
    textures_.adopt(image.name, image.width, image.height, image.rgba.data());
}

void GlRenderer::releaseTarget(Target& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.color) glDeleteRenderbuffers(1, &t.color);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  // Clearing the names and sizes makes a second release harmless and keeps ensureTarget from
  // taking the deleted target for a match.
  t = Target{};
}

void GlRenderer::ensureTarget(Target& t, int w, int h, int samples) {
  // A target that already matches in size and samples is kept; anything else is rebuilt from
  // scratch.
  if (t.fbo && t.width == w && t.height == h && t.samples == samples) return;
  releaseTarget(t);
  t.width = w, t.height = h, t.samples = samples;
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glGenRenderbuffers(1, &t.color);
  glBindRenderbuffer(GL_RENDERBUFFER, t.color);
  // With samples at 0 this call gives plain single-sample storage, so one path serves both kinds.
  // Renderbuffers are enough because the target is blitted, not sampled by a shader.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE && samples > 0) {
    Log::error("render: " + std::to_string(samples) + "x multisampling is not available; drawing without it");
    releaseTarget(t);
    ensureTarget(t, w, h, 0);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::ensureShadowMap(int size) {
  // On a size change the texture and framebuffer names are kept and the storage alone is specified
  // anew.
  if (shadowTex_ && shadowSize_ == size) return;
  if (!shadowTex_) glGenTextures(1, &shadowTex_);
  if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
  shadowSize_ = size;
  glBindTexture(GL_TEXTURE_2D, shadowTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // In compare mode a shadow sampler gets the outcome of reference <= stored depth instead of the
  // depth itself, and linear filtering can then blend neighbouring outcomes.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
  const GLenum none = GL_NONE;  // glDrawBuffers, as WebGL2 has no glDrawBuffer
  // There is no colour attachment, so drawing and reading colour are both turned off; GL 3.3 would
  // otherwise treat the framebuffer as incomplete.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The order of the tests is a ranking: other shader kinds are unlit at any quality, and vertex
// lighting rules out shadows because its program is built without them. The result depends on
// shadowsOn_, softVariant_ and vertexLighting_, so it is valid for the current frame only after
// render has set them and drawShadowMap has run.
GlRenderer::SurfaceVariant GlRenderer::variantOf(const Material& m, bool receiveShadows) const {
  if (m.shader != ShaderKind::Standard && m.shader != ShaderKind::Transparent) return kUnlit;
  if (vertexLighting_) return kLitPerVertex;
  return shadowsOn_ && receiveShadows ? softVariant_ : kLit;
}

void GlRenderer::setMaterial(const Material& m, bool receiveShadows) {
  GlShader& program = surfaces_[variantOf(m, receiveShadows)];
  // Made current before the uniforms are set, as they go to a program in use.
  program.use();
  program.set("uUvScale", m.textureScale.x, m.textureScale.y);
  glActiveTexture(GL_TEXTURE0);
  // Untextured materials get the white texture, so the program has a real texture to sample either
  // way.
  glBindTexture(GL_TEXTURE_2D, m.texture.empty() ? textures_.white() : textures_.get(m.texture));
  // Additive adds the source to what is behind it; the others cover it by their alpha. For opaque
  // runs this setting has no effect, as drawOpaque turns blending off.
  if (m.shader == ShaderKind::Additive)
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  else
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// The run's first and count index surfaceInstances_, so runs from the shadow pass, which index
// shadowInstances_, must not be passed here.
void GlRenderer::drawRun(const DrawRun& run) {
  setMaterial(*run.material, run.receiveShadows);
  run.mesh->drawInstances(*surfaceInstances_, run.first, run.count);
  ++stats_.drawCalls;
}

// The order matters: drawShadowMap sets shadowsOn_ and the light matrix, which setSurfaceFrame and
// planSurfaces read, and planSurfaces fills the runs that the draw steps replay. beginTarget
// overwrites the view's size with the scaled one, so present is given the window's size
// separately.
void GlRenderer::render(Engine& engine, int width, int height) {
  stats_ = RenderStats{};
  RenderWorld& world = RenderWorld::of(engine);
  const QualityLevel& q = QualitySettings::of(engine).current();
  Camera* cam = Camera::rendering(engine);

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  if (!cam) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  // Must come before viewOf and gather, which both take their positions from poses_.
  poses_.begin(engine);
  View view = viewOf(engine, *cam, width, height);
  softVariant_ = q.softShadows ? kLitSoftShadowed : kLitShadowed;
  vertexLighting_ = q.vertexLighting;
  std::vector<DrawItem> opaque, transparent;
  gather(world, view, opaque, transparent);
  drawShadowMap(engine, q, view, opaque);
  beginTarget(q, view);
  setSurfaceFrame(view);
  planSurfaces(view, opaque, transparent);
  drawOpaque(view);
  drawSky(view);
  drawTransparent();
  drawParticles(world, view);
  drawText(world);
  present(view, width, height);
}

GlRenderer::View GlRenderer::viewOf(Engine& engine, const Camera& cam, int width, int height) const {
  View v;
  v.camera = &cam;
  poses_.cameraPose(cam, v.position, v.rotation);
  v.width = width;
  v.height = height;
  // A height of 0 would divide by zero, so it counts as 1.
  float aspect = static_cast<float>(width) / static_cast<float>(std::max(1, height));
  Mat4 proj = Mat4::perspective(cam.fieldOfView, aspect, cam.nearClipPlane, cam.farClipPlane);
  v.viewProj = proj * Mat4::view(v.position, v.rotation);
  Light* sun = Light::sun(engine);
  // Without a sun a fixed direction and fixed colours light the scene; drawShadowMap then leaves
  // shadows off.
  v.sunDirection = sun ? sun->transform().forward() : Quat::euler(50, -30, 0) * Vec3::forward();
  v.sunColor = sun ? rgb(sun->color, sun->intensity) : Vec3{1, 0.96f, 0.88f};
  v.ambient = sun ? rgb(sun->ambientColor) : Vec3{0.38f, 0.42f, 0.5f};
  return v;
}

// Static meshes one by one, run-time meshes merged per material.
void GlRenderer::gather(const RenderWorld& world, const View& view, std::vector<DrawItem>& opaque,
                        std::vector<DrawItem>& transparent) {
  // Batches are emptied, not erased, so their vectors and GPU buffers can be used again. The null
  // material marks a batch as unused until addToBatch claims it.
  for (auto& [id, b] : batches_) {
    b.vertices.clear();
    b.indices.clear();
    b.meshes = 0;
    b.material = nullptr;
  }
  frameMaterials_.clear();
  // Pixels across the screen of a metre one metre in front of the camera.
  const float pixelsPerMetre =
      static_cast<float>(view.height) / (2 * std::tan(view.camera->fieldOfView * 0.5f * kDegToRad));
  for (MeshRenderer* r : world.renderers.items()) {
    if (r->mesh.empty()) {
      // Without a mesh name the shape is taken from the object's MeshFilter.
      addToBatch(*r);
      continue;
    }
    const GpuMesh* gpu = meshFor(r->mesh);
    if (!gpu) continue;
    const Material* mat = r->sharedMaterial().get();
    const Transform& t = r->transform();
    // The mesh goes in twice, for the surface pass and for the shadow pass; the coarse shape below
    // replaces the first alone.
    DrawItem item{r, gpu, gpu, mat, {}, {}, 0, {}, 0};
    Vec3 pos, scl = t.lossyScale();
    Quat rot;
    poses_.pose(t, pos, rot);
    Mat4 model = Mat4::trs(pos, rot, scl);
    std::memcpy(item.model, model.data(), sizeof item.model);
    auto nm = normalMatrix(rot, scl);
    std::memcpy(item.normal, nm.data(), sizeof item.normal);
    // The squared distance sorts the same way as the true one and saves a root here.
    item.distance = (pos - view.position).sqrMagnitude();
    item.centre = model.transformPoint(gpu->bounds().centre);
    // The largest absolute scale keeps the sphere around the mesh however it is stretched or
    // mirrored: radius 2 with scale (1, -3, 2) gives 6.
    item.radius = gpu->bounds().radius * std::max({std::abs(scl.x), std::abs(scl.y), std::abs(scl.z)});
    const GpuMesh* coarse = coarseMeshFor(r->mesh);
    // Compares the projected radius with half the pixel limit, multiplied through by the distance
    // so that a distance of 0 needs no division. At height 720 and a 90 degree field of view
    // pixelsPerMetre is 720 / 2 = 360; a radius of 0.5 gives 180, so the coarse shape is used
    // beyond 180 / 6 = 30 metres.
    if (coarse && item.radius * pixelsPerMetre < kCoarseBelowPixels * 0.5f * std::sqrt(item.distance))
      item.mesh = coarse;
    (mat->transparent() ? transparent : opaque).push_back(item);
  }
  // A batch still without a material got no mesh this frame. It has to go, because addBatchRuns
  // follows the material pointer unchecked.
  std::erase_if(batches_, [](auto& kv) { return kv.second.material == nullptr; });
}

void GlRenderer::addToBatch(const MeshRenderer& r) {
  MeshFilter* f = r.filter();
  const Mesh* mesh = f ? f->mesh().get() : nullptr;
  if (!mesh || mesh->triangles().empty()) return;
  const Material* mat = r.sharedMaterial().get();
  // The batch points at the material: keep it alive for the frame.
  Batch& b = batches_[mat->id()];
  // The material is null just for the first mesh of a batch in this frame, so each material is
  // held once.
  if (!b.material) frameMaterials_.push_back(r.sharedMaterial());
  b.material = mat;
  // Indices count vertices while the array holds floats, so its size is divided by the stride,
  // which must match the eight floats added below. With 240 floats present base is 30, and the
  // mesh's index 2 becomes 32.
  uint32_t base = static_cast<uint32_t>(b.vertices.size() / GpuMesh::kStride);
  const Transform& t = r.transform();
  Vec3 pos, scl = t.lossyScale();
  Quat rot;
  poses_.pose(t, pos, rot);
  // A mesh modelled in world space is copied as it is, which saves a rotation per vertex and
  // normal.
  bool identity = pos == Vec3{} && rot == Quat::identity() && scl == Vec3::one();
  const auto& vs = mesh->vertices();
  const auto& ns = mesh->normals();
  const auto& uvs = mesh->uvs();
  for (std::size_t i = 0; i < vs.size(); ++i) {
    Vec3 p = identity ? vs[i] : pos + rot * scale(vs[i], scl);
    // Missing normals point up and missing texture coordinates become zero, so the vertex layout
    // stays whole.
    Vec3 n = i < ns.size() ? (identity ? ns[i] : rot * ns[i]) : Vec3{0, 1, 0};
    Vec2 uv = i < uvs.size() ? uvs[i] : Vec2{};
    b.vertices.insert(b.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
  }
  for (int idx : mesh->triangles()) b.indices.push_back(base + static_cast<uint32_t>(idx));
  if (b.meshes++ == 0) b.centre = pos + rot * mesh->vertices()[0];
  ++stats_.batchedMeshes;
}

void GlRenderer::drawShadowMap(Engine& engine, const QualityLevel& q, View& view, const std::vector<DrawItem>& opaque) {
  Light* sun = Light::sun(engine);
  // Set on every call, also before the early return, since variantOf and setSurfaceFrame read it
  // later in the frame.
  shadowsOn_ = q.shadows && sun && sun->shadows;
  if (!shadowsOn_) return;
  ensureShadowMap(q.shadowMapSize);
  const Vec3 sunDir = view.sunDirection;
  // The box is centred 45 * 0.6 = 27 metres ahead of the camera, so that more of the map falls on
  // what is in view.
  Vec3 focus = view.position + view.rotation * Vec3::forward() * (kShadowHalfExtent * 0.6f);
  // Snap the focus to whole shadow-map texels so shadow edges do not crawl as the camera moves.
  float texel = 2 * kShadowHalfExtent / static_cast<float>(shadowSize_);
  // The up vector must not be parallel to the view direction, so a sun almost straight overhead
  // uses forward instead.
  Quat lightRot = Quat::lookRotation(sunDir, std::abs(sunDir.y) > 0.99f ? Vec3::forward() : Vec3::up());
  Vec3 inLight = lightRot.inverse() * focus;
  // Only the two axes of the map's plane are snapped, as depth has no texels. With a map of 2048 a
  // texel is 90 / 2048, about 0.044 metres, and x = 10 moves down to 227 texels, about 9.976.
  inLight = {std::floor(inLight.x / texel) * texel, std::floor(inLight.y / texel) * texel, inLight.z};
  focus = lightRot * inLight;
  // Standing 150 metres back with a depth range of 1 to 300 covers about the same distance before
  // and behind the focus.
  Mat4 lightView = Mat4::view(focus - sunDir * 150, lightRot);
  view.lightViewProj = Mat4::orthographic(kShadowHalfExtent, kShadowHalfExtent, 1, 300) * lightView;
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  // glClear above and the depth writes below obey this mask; drawText leaves it on at the end of
  // each frame that has a camera.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  // Front faces are wound clockwise here, the opposite of GL's default, so culling depends on this
  // call.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth away from the sun, more so on steep slopes, so that lit surfaces do
  // not shadow themselves.
  glPolygonOffset(1.5f, 2.0f);
  // Casters inside the sun's box, one instanced draw per mesh.
  const Frustum box(view.lightViewProj);
  runItems_.clear();
  // Tested against the sun's box and not the camera's view, since an object out of sight can still
  // throw its shadow into it.
  for (const DrawItem& item : opaque)
    if (item.renderer->castShadows && box.mayContain(item.centre, item.radius)) runItems_.push_back(&item);
  shadowInstances_->clear();
  shadowRuns_.clear();
  addRuns(runItems_, shadowRuns_, *shadowInstances_, true);
  // Uploaded once, after the last add and before the first draw, as the runs refer to places in
  // this buffer.
  shadowInstances_->upload();
  depth_.use();
  depth_.setMat4("uViewProj", view.lightViewProj.data());
  for (const DrawRun& run : shadowRuns_) {
    run.mesh->drawInstances(*shadowInstances_, run.first, run.count);
    ++stats_.drawCalls;
  }
  // Left on, the offset would also shift the depths of the camera's passes.
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// The main target: scaled and multisampled as the quality level says.
void GlRenderer::beginTarget(const QualityLevel& q, View& view) {
  const int width = view.width, height = view.height;
  // At scale 0.5 a 1280 by 720 window gives a 640 by 360 target; the lower limit of 1 keeps a tiny
  // window from asking for an empty one.
  view.width = std::max(1, static_cast<int>(static_cast<float>(width) * q.resolutionScale));
  view.height = std::max(1, static_cast<int>(static_cast<float>(height) * q.resolutionScale));
  // With the same size and no multisampling the window is drawn to directly, and present has
  // nothing to copy.
  view.direct = view.width == width && view.height == height && q.antiAliasing == 0;
  if (view.direct) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  } else {
    ensureTarget(scene_, view.width, view.height, q.antiAliasing);
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
  }
  glViewport(0, 0, view.width, view.height);
  Rgba bg = view.camera->backgroundColor;
  glClearColor(bg.r, bg.g, bg.b, 1);
  // glClear skips the depth buffer while depth writes are off, so they are turned on first.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::setSurfaceFrame(const View& view) {
  Rgba bg = view.camera->backgroundColor;
  // Fog fades to the colour that lies behind distant surfaces: the sky's horizon, or the
  // background when there is no sky.
  Vec3 fog = view.camera->skybox ? kHorizon : Vec3{bg.r, bg.g, bg.b};
  // Uniform values belong to their program, so each variant needs its own copy.
  for (GlShader& program : surfaces_) {
    program.use();
    program.setMat4("uViewProj", view.viewProj.data());
    program.setMat4("uLightViewProj", view.lightViewProj.data());
    program.set("uTexture", 0);
    program.set("uShadowMap", 1);
    // The size can still be 0 when no shadow map has been made, hence the test before dividing.
    program.set("uShadowTexel", shadowSize_ > 0 ? 1.0f / static_cast<float>(shadowSize_) : 0.0f);
    program.set("uSunDirection", view.sunDirection.x, view.sunDirection.y, view.sunDirection.z);
    program.set("uSunColor", view.sunColor.x, view.sunColor.y, view.sunColor.z);
    program.set("uAmbient", view.ambient.x, view.ambient.y, view.ambient.z);
    program.set("uCameraPos", view.position.x, view.position.y, view.position.z);
    program.set("uFogColor", fog.x, fog.y, fog.z);
    program.set("uFogDensity", kFogDensity);
  }
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowsOn_ ? shadowTex_ : 0);
  // Unit 0 is made active again because drawParticles and drawText bind their textures without
  // choosing a unit.
  glActiveTexture(GL_TEXTURE0);
}

// What the camera sees, as runs of instances in one buffer: opaque meshes
// grouped by mesh and look, run-time batches, transparent meshes back to front.
void GlRenderer::planSurfaces(const View& view, std::vector<DrawItem>& opaque, std::vector<DrawItem>& transparent) {
  const Frustum frustum(view.viewProj);
  auto visible = [&](const DrawItem& item) {
    bool in = frustum.mayContain(item.centre, item.radius);
    // Testing an item also counts it, so each item must be tested once per frame.
    ++(in ? stats_.meshesDrawn : stats_.meshesCulled);
    return in;
  };
  surfaceInstances_->clear();
  for (auto* runs : {&opaqueRuns_, &opaqueBatchRuns_, &transparentBatchRuns_, &transparentRuns_}) runs->clear();
  runItems_.clear();
  // runItems_ points into the vector, which therefore must not grow or be reordered until addRuns
  // is done.
  for (const DrawItem& item : opaque)
    if (visible(item)) runItems_.push_back(&item);
  addRuns(runItems_, opaqueRuns_, *surfaceInstances_, false);
  addBatchRuns(false, opaqueBatchRuns_);
  addBatchRuns(true, transparentBatchRuns_);
  std::sort(transparent.begin(), transparent.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
  for (const DrawItem& item : transparent)
    if (visible(item)) {
      int first = surfaceInstances_->add(item.model, item.material->mainColor(), item.normal);
      // Each transparent mesh is a run of its own, even next to an equal one, so the back-to-front
      // order survives.
      transparentRuns_.push_back({item.mesh, item.material, item.renderer->receiveShadows, first, 1});
    }
  // All four run lists point into this one buffer, so it is uploaded after the last of them is
  // filled.
  surfaceInstances_->upload();
}

// Groups `items` into runs that share a mesh (and, unless `meshOnly`, a look),
// in the order each group first appears, and adds their instances to `into`.
void GlRenderer::addRuns(const std::vector<const DrawItem*>& items, std::vector<DrawRun>& runs, InstanceBuffer& into,
                         bool meshOnly) {
  std::map<RunKey, int> groups;
  std::vector<std::pair<int, const DrawItem*>> grouped;
  grouped.reserve(items.size());
  for (const DrawItem* item : items) {
    // For shadows the rest of the key stays constant, so meshes that differ only in material share
    // one draw.
    RunKey key{item->shadowMesh, 0, 0, 0.0f, 0.0f};
    if (!meshOnly) {
      const Material& m = *item->material;
      key = {item->mesh, variantOf(m, item->renderer->receiveShadows),
             m.texture.empty() ? textures_.white() : textures_.get(m.texture), m.textureScale.x, m.textureScale.y};
    }
    // A new key takes the next number and a known key returns its old one: the keys A, B, A get 0,
    // 1, 0.
    grouped.emplace_back(groups.try_emplace(key, static_cast<int>(groups.size())).first->second, item);
  }
  // The stable sort brings groups together, so A, B, A becomes A, A, B, while items within a group
  // keep their order.
  std::stable_sort(grouped.begin(), grouped.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < grouped.size();) {
    const DrawItem& head = *grouped[i].second;
    // The first item lends the run its material, which is enough for program and texture; colours
    // may differ within the run and are added per instance below.
    DrawRun run{meshOnly ? head.shadowMesh : head.mesh, head.material, head.renderer->receiveShadows, into.size(), 0};
    for (const int group = grouped[i].first; i < grouped.size() && grouped[i].first == group; ++i, ++run.count) {
      const DrawItem& item = *grouped[i].second;
      into.add(item.model, item.material->mainColor(), item.normal);
    }
    runs.push_back(run);
  }
}

// Each run-time batch of the given kind, uploaded, as a run of one instance.
void GlRenderer::addBatchRuns(bool transparent, std::vector<DrawRun>& runs) {
  // The batch's vertices are already in world space, so its single instance leaves them in place.
  const Mat4 identity;
  for (auto& [id, b] : batches_) {
    if (b.material->transparent() != transparent) continue;
    // The buffer object stays with the batch and is filled anew each frame for as long as the
    // batch is in use.
    if (!b.gpu) b.gpu = std::make_unique<GpuMesh>();
    b.gpu->upload(b.vertices, b.indices, true);
    int first = surfaceInstances_->add(identity.data(), b.material->mainColor(), kIdentity3);
    runs.push_back({b.gpu.get(), b.material, true, first, 1});
    ++stats_.batches;
  }
}

// Opaque: culled back faces, depth written; run-time batches are two-sided.
// The meshes' depth goes first, so the surface pass shades only the nearest
// fragment of each pixel (and, as before, the last drawn of equal ones).
// Runs left out of the pre-pass write their depth in the surface pass, which
// tests LEQUAL either way, so the image does not depend on which are left out.
void GlRenderer::drawOpaque(const View& view) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  depth_.use();
  depth_.setMat4("uViewProj", view.viewProj.data());
  for (const DrawRun& run : opaqueRuns_) {
    // Counted over the whole run: 500 instances of 80 triangles make 40000 and are skipped, while
    // 100 of them make 8000 and are drawn.
    if (static_cast<long>(run.mesh->indexCount() / 3) * run.count > kPrePassTriangleLimit) continue;
    run.mesh->drawInstances(*surfaceInstances_, run.first, run.count);
    ++stats_.drawCalls;
  }
  // Colour writes must be back on before the surface pass, or it would leave no picture.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  for (const DrawRun& run : opaqueRuns_) drawRun(run);
  glDisable(GL_CULL_FACE);
  for (const DrawRun& run : opaqueBatchRuns_) drawRun(run);
}

// At the far plane, so only pixels no opaque surface covered are shaded.
void GlRenderer::drawSky(const View& view) {
  if (!view.camera->skybox) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // The sky is tested against depth but must not write it, so it cannot hide what is drawn after
  // it.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  sky_.use();
  Mat4 inv = view.viewProj.inverse();
  sky_.setMat4("uInverseViewProj", inv.data());
  sky_.set("uCameraPos", view.position.x, view.position.y, view.position.z);
  sky_.set("uSunDirection", view.sunDirection.x, view.sunDirection.y, view.sunDirection.z);
  sky_.set("uZenith", kZenith.x, kZenith.y, kZenith.z);
  sky_.set("uHorizon", kHorizon.x, kHorizon.y, kHorizon.z);
  sky_.set("uGround", kGround.x, kGround.y, kGround.z);
  glBindVertexArray(skyVao_);
  // No buffer feeds these three vertices, so the vertex shader has to place them by itself.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  ++stats_.drawCalls;
}

// Transparent: blended, depth tested but not written; batches first, lifted
// off the surfaces they lie on, then meshes back to front.
void GlRenderer::drawTransparent() {
  glEnable(GL_BLEND);
  // Depth writes stay off through the particles and the text; drawText turns them on again.
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // A negative offset pulls the fragments towards the camera, so a mark lying in the plane of a
  // road passes the depth test without flicker.
  glPolygonOffset(-1, -2);
  for (const DrawRun& run : transparentBatchRuns_) drawRun(run);
  glDisable(GL_POLYGON_OFFSET_FILL);
  for (const DrawRun& run : transparentRuns_) drawRun(run);
}

// Camera-facing quads, one batch per texture.
void GlRenderer::drawParticles(const RenderWorld& world, const View& view) {
  sprite_.use();
  sprite_.setMat4("uViewProj", view.viewProj.data());
  sprite_.set("uTexture", 0);
  // The last transparent material may have left additive blending set, so it is put back for
  // sprites.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const Vec3 right = view.rotation * Vec3::right(), up = view.rotation * Vec3::up();
  std::map<std::string, std::vector<const ParticleSystem*>> byTexture;
  // Grouping by texture first lets systems that share one go into the same draw.
  for (const ParticleSystem* ps : world.particleSystems.items()) byTexture[ps->texture].push_back(ps);
  for (auto& [tex, systems] : byTexture) {
    glBindTexture(GL_TEXTURE_2D, textures_.get(tex.empty() ? "smoke" : tex));
    for (const ParticleSystem* ps : systems)
      for (const Particle& p : ps->particles()) {
        // Halved because the corners lie at the centre plus and minus r and u: a size of 2 puts
        // them 1 away along each axis.
        float s = ps->sizeOf(p) * 0.5f;
        Vec3 r = right * s, u = up * s;
        sprites_->quad(p.position - r - u, p.position - r + u, p.position + r + u, p.position + r - u, {0, 1}, {1, 0},
                       ps->colorOf(p));
        ++stats_.particles;
      }
    // Counted before the flush, which sends the quads off; a texture without live particles adds
    // no draw call.
    if (sprites_->quadCount()) ++stats_.drawCalls;
    sprites_->flush();
  }
}

// Glyph quads in each label's x-y plane.
void GlRenderer::drawText(const RenderWorld& world) {
  // Relies on drawParticles having run just before: the sprite program, its matrix and the
  // blending are still the ones set there.
  if (glyphs_ && !world.textMeshes.items().empty()) {
    glBindTexture(GL_TEXTURE_2D, glyphs_->atlasTexture());
    for (const TextMesh* tm : world.textMeshes.items()) {
      glyphQuads_.clear();
      layoutText(*tm, *glyphs_, glyphQuads_);
      for (const GlyphQuad& g : glyphQuads_)
        sprites_->quad(g.corners[0], g.corners[1], g.corners[2], g.corners[3], g.uvBottomLeft, g.uvTopRight,
                       tm->color);
    }
    if (sprites_->quadCount()) ++stats_.drawCalls;
    sprites_->flush();
  }
  // Outside the test above, so the state left by the transparent steps is reset even when there is
  // no text.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
}

// The scene target onto the screen, resolved and scaled.
void GlRenderer::present(const View& view, int width, int height) {
  const int sw = view.width, sh = view.height;
  if (!view.direct) {
    GLuint from = scene_.fbo;
    // A multisampled blit cannot scale, so a target of another size is resolved at its own size
    // first. From 640 by 360 with 4 samples to 1280 by 720, the first blit resolves at 640 by 360
    // and the second stretches; at equal size one blit does it all.
    if (scene_.samples > 0 && (sw != width || sh != height)) {
      ensureTarget(resolve_, sw, sh, 0);
      glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.fbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_.fbo);
      glBlitFramebuffer(0, 0, sw, sh, 0, 0, sw, sh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
      from = resolve_.fbo;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, sw, sh, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      sw == width && sh == height ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  // The viewport was that of the scaled target, so it is set back to the full window for whatever
  // is drawn next.
  glViewport(0, 0, width, height);
}

}  // namespace skidpad
