// Offscreen rendering without a display: a tiny lit scene is drawn through
// SDL's offscreen driver and EGL, saved as a PNG, and the box shows where the
// camera says it stands. Skipped when no GL context can be made.
#include "core/engine/engine.h"
#include "core/render/camera.h"
#include "core/render/light.h"
#include "core/render/mesh_filter.h"
#include "core/render/mesh_renderer.h"
#include "core/render/particle_system.h"
#include "core/render/quality_settings.h"
#include "core/render/screen_capture.h"
#include "core/scene/scene_manager.h"
#include "core/scene/scene_plan.h"
#include "core/ui/ui_text.h"
#include "platform/presentation.h"
#include "platform/render/gl_renderer.h"
#include "support/probe.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>

namespace skidpad::test {
namespace {

struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  const unsigned char* at(int x, int y) const { return &rgba[static_cast<std::size_t>((y * width + x) * 4)]; }
};

Image readPng(const std::string& path) {
  Image img;
  int channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &img.width, &img.height, &channels, 4);
  if (data) {
    img.rgba.assign(data, data + img.width * img.height * 4);
    stbi_image_free(data);
  }
  return img;
}

struct OffscreenFixture : ::testing::Test {
  void SetUp() override {
    PresentationOptions o;
    o.mode = PresentationMode::Offscreen;
    o.width = 320;
    o.height = 240;
    try {
      presentation = &installPresentation(*e, o);
    } catch (const PresentationError& err) {
      GTEST_SKIP() << "no OpenGL 3.3 context offscreen: " << err.what();
    }
  }
  // Camera behind and above the origin, a sun, a textured ground and a red box.
  void buildScene() {
    Object& cam = e->createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 3, -7});
    cam.transform().lookAt({0, 0.5f, 0});
    camera = &cam.addComponent<Camera>();
    Object& sun = e->createObject("Sun");
    sun.transform().setEulerAngles({50, -30, 0});
    sun.addComponent<Light>();
    Object& ground = e->createObject("Ground");
    auto& g = ground.addComponent<MeshRenderer>();
    g.mesh = "plane";
    g.material().texture = "checker";
    g.material().setColor("_Color", {0.6f, 0.7f, 0.6f, 1});
    Object& box = e->createObject("Car");
    box.transform().setPosition({0, 0.75f, 0});
    box.transform().setLocalScale({1.8f, 1.5f, 4});
    auto& b = box.addComponent<MeshRenderer>();
    b.mesh = "box";
    b.material().setColor("_Color", {0.9f, 0.1f, 0.1f, 1});
  }
  std::string shotPath(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / ("skidpad-render-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return (dir / name).string();
  }
  TestEngine e{SKIDPAD_SOURCE_DIR "/assets"};
  Presentation* presentation = nullptr;
  Camera* camera = nullptr;
};

TEST_F(OffscreenFixture, TinySceneRendersToAPngWithTheBoxWhereTheCameraSeesIt) {
  buildScene();
  std::string path = shotPath("tiny.png");
  std::filesystem::remove(path);
  presentation->screenshotNextFrame(path);
  e->runFrame(1 / 60.0f);
  ASSERT_TRUE(ScreenCapture::fileExists(path)) << presentation->lastScreenshotError();
  Image img = readPng(path);
  ASSERT_EQ(img.width, 320);
  ASSERT_EQ(img.height, 240);

  Vec3 p = camera->worldToScreenPoint({0, 0.75f, 0});
  const unsigned char* box = img.at(static_cast<int>(p.x), static_cast<int>(p.y));
  EXPECT_GT(box[0], 90) << "box pixel is not red";
  EXPECT_GT(box[0], box[1] * 2) << "box pixel is not red";
  const Rgba clear = camera->backgroundColor;
  EXPECT_FALSE(std::abs(box[0] - clear.r * 255) < 8 && std::abs(box[1] - clear.g * 255) < 8) << "box shows the clear colour";

  // Not blank: the sky at the top differs from the ground at the bottom.
  const unsigned char* sky = img.at(160, 5);
  const unsigned char* ground = img.at(160, 235);
  int diff = std::abs(sky[0] - ground[0]) + std::abs(sky[1] - ground[1]) + std::abs(sky[2] - ground[2]);
  EXPECT_GT(diff, 40);
}

TEST_F(OffscreenFixture, SkidSectionsShareOneBatchPerMaterial) {
  buildScene();
  auto skid = std::make_shared<Material>();
  skid->shader = ShaderKind::Transparent;
  skid->texture = "skid";
  for (int i = 0; i < 50; ++i) {
    Object& mark = e->createObject("Mark");
    auto mesh = std::make_shared<Mesh>();
    float z = -2 + 0.1f * static_cast<float>(i);
    mesh->setVertices({{1.2f, 0.01f, z}, {0.8f, 0.01f, z}, {0.8f, 0.01f, z + 0.1f}, {1.2f, 0.01f, z + 0.1f}});
    mesh->setTriangles({0, 1, 2, 2, 3, 0});
    mesh->recalculateNormals();
    mesh->setUvs({{1, 0}, {0, 0}, {0, 1}, {1, 1}});
    mark.addComponent<MeshFilter>().setMesh(mesh);
    mark.addComponent<MeshRenderer>().setSharedMaterial(skid);
  }
  e->runFrame(1 / 60.0f);
  const RenderStats& s = *presentation->stats();
  EXPECT_EQ(s.batchedMeshes, 50);
  EXPECT_EQ(s.batches, 1);
}

// A row of cones of one mesh and two colours in view, and more behind the
// camera: the row is one instanced draw, the hidden ones are not drawn, and
// each cone keeps its own colour.
TEST_F(OffscreenFixture, RepeatedPropsAreOneInstancedDrawKeepingTheirColoursAndUnseenOnesAreCulled) {
  buildScene();
  e->runFrame(1 / 60.0f);
  const int callsBefore = presentation->stats()->drawCalls;
  auto cone = [&](Vec3 at, Rgba color) {
    Object& o = e->createObject("Cone");
    o.transform().setPosition(at);
    o.transform().setLocalScale({0.4f, 0.6f, 0.4f});
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = "cylinder";
    r.material().setColor("_Color", color);
  };
  const Rgba blue{0.1f, 0.2f, 0.95f, 1}, yellow{0.95f, 0.9f, 0.1f, 1};
  for (int i = 0; i < 8; ++i) cone({-3.5f + static_cast<float>(i), 0.6f, -2.5f}, i % 2 ? yellow : blue);
  for (int i = 0; i < 5; ++i) cone({static_cast<float>(i), 0.6f, -20}, blue);
  std::string path = shotPath("cones.png");
  presentation->screenshotNextFrame(path);
  e->runFrame(1 / 60.0f);
  const RenderStats& s = *presentation->stats();
  EXPECT_EQ(s.meshesCulled, 5);
  // One more call for their shadows, one for their depth and one to shade them.
  EXPECT_EQ(s.drawCalls, callsBefore + 3);
  Image img = readPng(path);
  ASSERT_EQ(img.width, 320);
  for (int i : {2, 3}) {
    Vec3 p = camera->worldToScreenPoint({-3.5f + static_cast<float>(i), 0.9f, -2.5f});
    const unsigned char* px = img.at(static_cast<int>(p.x), static_cast<int>(p.y));
    if (i % 2)
      EXPECT_GT(px[1], px[2] * 2) << "cone " << i << " is not yellow";
    else
      EXPECT_GT(px[2], px[1] * 2) << "cone " << i << " is not blue";
  }
}

// Thirty spheres (over 20000 triangles in one run) skip the depth pre-pass
// but still hide what is behind them and hide behind the car.
TEST_F(OffscreenFixture, ADetailedRunLeftOutOfThePrePassStillSortsByDepth) {
  buildScene();
  e->runFrame(1 / 60.0f);
  const int callsBefore = presentation->stats()->drawCalls;
  auto sphere = [&](Vec3 at, float size) {
    Object& o = e->createObject("Crown");
    o.transform().setPosition(at);
    o.transform().setLocalScale({size, size, size});
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = "sphere";
    r.material().setColor("_Color", {0.1f, 0.9f, 0.1f, 1});
  };
  sphere({0, 1.55f, -2.5f}, 0.8f);  // in front of the car's middle
  // Behind it; big enough on screen to keep their full shape.
  for (int i = 0; i < 29; ++i) sphere({-3.5f + 0.25f * static_cast<float>(i), 0.75f, 3}, 0.8f);
  std::string path = shotPath("crowns.png");
  presentation->screenshotNextFrame(path);
  e->runFrame(1 / 60.0f);
  // One more call for their shadows and one to shade them: no depth call.
  EXPECT_EQ(presentation->stats()->drawCalls, callsBefore + 2);
  Image img = readPng(path);
  ASSERT_EQ(img.width, 320);
  Vec3 front = camera->worldToScreenPoint({0, 0.75f, 0});
  const unsigned char* px = img.at(static_cast<int>(front.x), static_cast<int>(front.y));
  EXPECT_GT(px[1], px[0] * 2) << "the sphere in front of the car is not seen";
  Vec3 behind = camera->worldToScreenPoint({0, 0.75f, 3});
  px = img.at(static_cast<int>(behind.x), static_cast<int>(behind.y));
  EXPECT_GT(px[0], px[1] * 2) << "a sphere behind the car shows through it";
}

// A sphere a few pixels across is drawn with the coarse shape, in a run of
// its own, and still shows where it stands.
TEST_F(OffscreenFixture, AFarSphereIsDrawnCoarseAndStillShows) {
  buildScene();
  e->runFrame(1 / 60.0f);
  const int callsBefore = presentation->stats()->drawCalls;
  for (Vec3 at : {Vec3{2.5f, 0.5f, -2}, Vec3{0, 1, 18}}) {
    Object& o = e->createObject("Crown");
    o.transform().setPosition(at);
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = "sphere";
    r.material().setColor("_Color", {0.1f, 0.9f, 0.1f, 1});
  }
  std::string path = shotPath("far.png");
  presentation->screenshotNextFrame(path);
  e->runFrame(1 / 60.0f);
  // Shadows of both in one call; depth and shading for the near and the far shape.
  EXPECT_EQ(presentation->stats()->drawCalls, callsBefore + 5);
  Image img = readPng(path);
  ASSERT_EQ(img.width, 320);
  Vec3 far = camera->worldToScreenPoint({0, 1, 18});
  const unsigned char* px = img.at(static_cast<int>(far.x), static_cast<int>(far.y));
  EXPECT_GT(px[1], px[0] * 2) << "the far sphere is not seen";
}

TEST_F(OffscreenFixture, QualityLevelsChangeWhatIsDrawn) {
  buildScene();
  Object& smoke = e->createObject("Smoke");
  auto& ps = smoke.addComponent<ParticleSystem>();
  ps.rateOverTime = 100;
  auto& q = QualitySettings::of(*e);
  int low = 0, high = static_cast<int>(q.levels().size()) - 1;
  ASSERT_LT(q.levels()[static_cast<std::size_t>(low)].particleScale, q.levels()[static_cast<std::size_t>(high)].particleScale);
  q.setLevel(high);
  for (int i = 0; i < 30; ++i) e->runFrame(1 / 30.0f);
  int many = presentation->stats()->particles;
  smoke.setActive(false);
  smoke.setActive(true);
  q.setLevel(low);
  for (int i = 0; i < 30; ++i) e->runFrame(1 / 30.0f);
  int few = presentation->stats()->particles;
  EXPECT_GT(many, few * 2) << "particle counts follow the quality level";
}

// The fastest level lights per vertex: the box and the ground come out close
// to the per-pixel picture of the default level.
TEST_F(OffscreenFixture, PerVertexLightingLooksLikePerPixelLighting) {
  buildScene();
  auto& q = QualitySettings::of(*e);
  std::string perPixel = shotPath("per-pixel.png"), perVertex = shotPath("per-vertex.png");
  q.setLevel(2);
  ASSERT_FALSE(q.current().vertexLighting);
  presentation->screenshotNextFrame(perPixel);
  e->runFrame(1 / 60.0f);
  q.setLevel(0);
  ASSERT_TRUE(q.current().vertexLighting);
  presentation->screenshotNextFrame(perVertex);
  e->runFrame(1 / 60.0f);
  Image a = readPng(perPixel), b = readPng(perVertex);
  ASSERT_EQ(a.rgba.size(), b.rgba.size());
  Vec3 box = camera->worldToScreenPoint({0, 0.75f, 0});
  // The box's lit side, and ground in front of the box out of its shadow.
  for (auto [x, y] : {std::pair{static_cast<int>(box.x), static_cast<int>(box.y)}, std::pair{40, 230}})
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(a.at(x, y)[c], b.at(x, y)[c], 24) << "pixel " << x << "," << y << " channel " << c;
}

TEST_F(OffscreenFixture, ScreenTextIsDrawnOverTheScene) {
  buildScene();
  std::string plain = shotPath("plain.png"), text = shotPath("text.png");
  presentation->screenshotNextFrame(plain);
  e->runFrame(1 / 60.0f);
  auto& label = e->createObject("Label").addComponent<UiText>();
  label.text = "MPH: 45";
  label.fontSize = 40;
  label.color = {1, 1, 0, 1};
  label.x = 10, label.y = 10, label.width = 300, label.height = 60;
  presentation->screenshotNextFrame(text);
  e->runFrame(1 / 60.0f);
  Image a = readPng(plain), b = readPng(text);
  ASSERT_EQ(a.rgba.size(), b.rgba.size());
  int changed = 0;
  for (int y = 10; y < 70; ++y)
    for (int x = 10; x < 310; ++x)
      if (std::abs(a.at(x, y)[2] - b.at(x, y)[2]) > 60) ++changed;
  EXPECT_GT(changed, 100) << "the yellow text changed the label's pixels";
}

}  // namespace
}  // namespace skidpad::test

namespace skidpad::test {
namespace {

TEST_F(OffscreenFixture, TheShowroomSceneLoadsAndRendersHeadless) {
  registerPresentationTypes(e->types());
  ScenePlan plan = e->scenes().prepare({"Showroom", 99, "scenes/showroom.json"});
  ASSERT_TRUE(e->scenes().buildNow(std::move(plan), false));
  std::string path = shotPath("showroom.png");
  for (int i = 0; i < 20; ++i) e->runFrame(1 / 60.0f);
  presentation->screenshotNextFrame(path);
  e->runFrame(1 / 60.0f);
  ASSERT_TRUE(ScreenCapture::fileExists(path));
  EXPECT_GT(presentation->stats()->meshesDrawn, 8);
  EXPECT_GT(presentation->stats()->particles, 0);
}

}  // namespace
}  // namespace skidpad::test
