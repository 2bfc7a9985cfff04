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
