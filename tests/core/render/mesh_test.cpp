// Dynamic meshes: normals from the triangles, refused bad triangle lists,
// materials shared or copied per renderer, and the quality file.
#include "core/render/material.h"
#include "core/render/mesh.h"
#include "core/render/mesh_renderer.h"
#include "core/render/particle_system.h"
#include "core/render/quality_settings.h"
#include "core/log.h"
#include "support/probe.h"

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

// Drives meshes, materials, quality levels and particles through their public calls and checks the
// values they give back, with nothing drawn. A mesh takes its vertices first, because triangles
// and UVs are checked against them, and it works out normals only when asked. The renderer,
// quality and particle tests run on a TestEngine, and a quality file has to be in its directory
// before the engine is built there.
TEST(Mesh, SkidSectionNormalsPointUpForTheTriangleOrderOfAMark) {
  Mesh m;
  // previous right, previous left, left, right: a section driven along +z.
  m.setVertices({{0.2f, 0, 0}, {-0.2f, 0, 0}, {-0.2f, 0, 1}, {0.2f, 0, 1}});
  // The index order decides which way a face points. For 0, 1, 2 the edges from vertex 0 are
  // (-0.4, 0, 0) and (-0.4, 0, 1), whose cross product is (0, 0.4, 0), so up; 2, 3, 0 gives the
  // same. Swapping two indices would turn the normal down.
  ASSERT_TRUE(m.setTriangles({0, 1, 2, 2, 3, 0}));
  m.recalculateNormals();
  for (Vec3 n : m.normals()) {
    EXPECT_NEAR(n.y, 1, 1e-5);
    EXPECT_NEAR(n.x, 0, 1e-5);
  }
}

TEST(Mesh, ZeroLengthSectionsGetZeroNormalsInsteadOfNaN) {
  Mesh m;
  // Both ends of the section coincide, so the two edges of triangle 0, 1, 2 are equal and their
  // cross product is zero. Dividing by that length would give NaN.
  m.setVertices({{0.2f, 0, 0}, {-0.2f, 0, 0}, {-0.2f, 0, 0}, {0.2f, 0, 0}});
  m.setTriangles({0, 1, 2, 2, 3, 0});
  m.recalculateNormals();
  for (Vec3 n : m.normals()) EXPECT_EQ(n, Vec3::zero());
}

TEST(Mesh, TriangleListsNamingMissingVerticesAreRefused) {
  Mesh m;
  m.setVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
  // Three vertices allow the indices 0 to 2, so 3 is one past the end; the next list fails because
  // two indices make no triangle. Neither refused list leaves triangles behind.
  EXPECT_FALSE(m.setTriangles({0, 1, 3}));
  EXPECT_FALSE(m.setTriangles({0, 1}));
  EXPECT_TRUE(m.triangles().empty());
  EXPECT_FALSE(m.setUvs({{0, 0}}));
}

TEST(MeshRenderer, MaterialGivesTheRenderersOwnCopyAndSharedMaterialsStayShared) {
  TestEngine e;
  auto shared = std::make_shared<Material>();
  shared->setColor("_TintColor", {1, 0, 0, 0.5f});
  auto& a = e->createObject("A").addComponent<MeshRenderer>();
  auto& b = e->createObject("B").addComponent<MeshRenderer>();
  a.setSharedMaterial(shared);
  b.setSharedMaterial(shared);
  // Asking for material() gives renderer A a copy of its own, so alpha 1 lands there while the
  // shared one keeps 0.5. Afterwards A's sharedMaterial() is that copy, with a new id.
  a.material().setColor("_TintColor", {1, 0, 0, 1});
  EXPECT_EQ(shared->color("_TintColor").a, 0.5f);
  EXPECT_EQ(b.sharedMaterial(), shared);
  EXPECT_EQ(a.material().color("_TintColor").a, 1);
  EXPECT_NE(a.sharedMaterial()->id(), shared->id());
}

TEST(Material, SceneFormReadsShaderTextureAndNamedColours) {
  auto m = Material::fromJson({{"shader", "additive"}, {"texture", "smoke"}, {"_TintColor", {1, 0.2, 0.2, 0.4}}});
  EXPECT_EQ(m->shader, ShaderKind::Additive);
  EXPECT_EQ(m->texture, "smoke");
  EXPECT_FLOAT_EQ(m->mainColor().a, 0.4f);
  EXPECT_THROW(Material::fromJson({{"shader", "glass"}}), FieldError);
  EXPECT_THROW(Material::fromJson({{"_Color", "red"}}), FieldError);
  EXPECT_THROW(Material::fromJson({{"shine", 1}}), FieldError);
}

TEST(QualitySettings, LevelsComeFromTheFileInOrderAndIndicesAreClamped) {
  auto dir = writeTree({{"quality.json", R"({"levels": [{"name": "Low", "shadows": false, "resolutionScale": 0.5, "vertexLighting": true},
                                                       {"name": "High", "antiAliasing": 4}], "default": 1})"}});
  TestEngine e(dir);
  auto& q = QualitySettings::of(*e);
  EXPECT_EQ(q.names(), (std::vector<std::string>{"Low", "High"}));
  EXPECT_EQ(q.level(), 1);
  q.setLevel(0);
  EXPECT_FALSE(q.current().shadows);
  EXPECT_EQ(q.current().resolutionScale, 0.5f);
  EXPECT_TRUE(q.current().vertexLighting);
  // Index 9 is clamped to the last of the two levels, 1.
  q.setLevel(9);
  EXPECT_EQ(q.level(), 1);
  EXPECT_EQ(q.current().antiAliasing, 4);
  EXPECT_FALSE(q.current().vertexLighting);
}

TEST(QualitySettings, ABrokenFileIsReportedAndTheBuiltInLevelsStay) {
  auto dir = writeTree({{"quality.json", R"({"levels": [{"name": "Odd", "antiAliasing": 3}]})"}});
  Log::clear();
  TestEngine e(dir);
  auto& q = QualitySettings::of(*e);
  // Six built-in levels remain; had the file's single level been taken, the size would be 1.
  EXPECT_EQ(q.levels().size(), 6u);
  ASSERT_FALSE(Log::lines().empty());
  EXPECT_NE(Log::lines().back().text.find("antiAliasing must be 0, 2, 4 or 8"), std::string::npos);
}

}  // namespace
}  // namespace skidpad::test

namespace skidpad::test {
namespace {

TEST(ParticleSystem, TheEmissionSwitchStopsNewParticlesAndOutlivesItsEmitter) {
  TestEngine e;
  Object& smoke = e->createObject("Smoke");
  auto& ps = smoke.addComponent<ParticleSystem>();
  ps.rateOverTime = 50;
  // A lifetime of 10 outlasts the four simulated seconds, so no particle expires and the counts
  // show emission alone.
  ps.startLifetime = 10;
  EmissionSwitch em = ps.emission();
  ps.simulate(1);
  EXPECT_EQ(ps.particles().size(), 50u);
  em.setEnabled(false);
  ps.simulate(1);
  EXPECT_EQ(ps.particles().size(), 50u);
  ps.simulate(1, 0.5f);
  em.setEnabled(true);
  ps.simulate(1, 0.5f);
  EXPECT_EQ(ps.particles().size(), 75u);  // half the rate at a quality scale of one half
  e->destroy(smoke);
  // The frame carries out the destruction. From here only the switch may be used, not smoke or ps;
  // with its emitter gone it ignores being turned on and reads as off.
  e->runFrame(0.02f);
  em.setEnabled(true);
  EXPECT_FALSE(em.enabled());
}

}  // namespace
}  // namespace skidpad::test
