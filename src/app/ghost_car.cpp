// The ghost car: recording a drive's poses, keeping the best, and a mesh-only copy of the car.
#include "app/ghost_car.h"

#include "app/best_times.h"
#include "core/log.h"
#include "core/object/object.h"
#include "core/object/transform.h"
#include "core/prefs/preference_store.h"
#include "core/render/material.h"
#include "core/render/mesh_filter.h"
#include "core/render/mesh_renderer.h"
#include "core/scene/scene_manager.h"
#include "core/settings/player_settings.h"
#include "vehicle/wheel_car.h"

#include <map>

namespace skidpad {
namespace {

// Records the player's car on each drive and plays the stored run back as a translucent mesh copy.
// The drive-start callback resets the recording, loads the level's stored run and builds the ghost
// from the car; advance then appends poses by drive time and places the ghost; the finish callback
// saves the recording if the drive was the best. The run being recorded and the run being shown
// are separate objects, so saving does not disturb the ghost on screen.
constexpr Rgba kGhostTint{0.55f, 0.8f, 1, 0.45f};

// The translucent stand-in of a car's material: its colour washed towards the tint.
std::shared_ptr<Material> ghostMaterial(const Material& source) {
  auto m = std::make_shared<Material>();
  m->shader = ShaderKind::Transparent;
  const Rgba c = source.mainColor();
  // Each channel is averaged with the tint, so a red of 1 becomes (1 + 0.55) / 2 = 0.775. Alpha
  // comes from the tint alone, so an opaque and a see-through source end up equally translucent.
  m->setColor("_Color", Rgba{(c.r + kGhostTint.r) / 2, (c.g + kGhostTint.g) / 2, (c.b + kGhostTint.b) / 2, kGhostTint.a});
  return m;
}

// Every drawn mesh renderer in `t`'s hierarchy.
void collectRenderers(const Transform& t, std::vector<const MeshRenderer*>& out) {
  // Returning here skips the children as well, so a switched-off branch adds nothing to the ghost.
  if (!t.object().activeInHierarchy()) return;
  if (const auto* r = t.object().getComponent<MeshRenderer>(); r && r->enabled()) out.push_back(r);
  for (const Transform* child : t.children()) collectRenderers(*child, out);
}

}  // namespace

GhostCar& GhostCar::install(Engine& engine, BestTimes& times) {
  return engine.emplaceModule<GhostCar>(engine, times);
}

GhostCar::GhostCar(Engine& engine, BestTimes& times) : engine_(engine), times_(times) {
  // Both callbacks capture this, so the module must outlive every call `times` makes to them.
  times.onDriveStarted([this](Scene& scene) { driveStarted(scene); });
  times.onDriveFinished([this](const std::string& level, double time, bool best) { driveFinished(level, time, best); });
}

void GhostCar::driveStarted(Scene& scene) {
  const WheelCar* car = BestTimes::findCar(scene);
  car_ = Ref<Transform>(&car->transform(), car->object().lifeToken());
  // Cleared before the load, so a drive without a stored run leaves advance no ghost to place.
  ghost_ = {};
  recording_ = GhostRun{};
  recording_.level = scene.name();
  std::string error;
  shown_ = GhostRun::load(engine_.prefs().storage(), scene.name(), error);
  if (!error.empty())
    Log::error(engine_.prefs().storage().describe(GhostRun::fileName(scene.name())) + ": " + error +
               "; this drive has no ghost");
  if (shown_ && !shown_->poses.empty()) build(*car);
}

void GhostCar::driveFinished(const std::string& level, double time, bool best) {
  if (!best || recording_.level != level || recording_.poses.empty()) return;
  recording_.time = time;
  std::string error;
  if (!recording_.save(engine_.prefs().storage(), error))
    Log::error(engine_.prefs().storage().describe(GhostRun::fileName(level)) + ": cannot keep the ghost run: " + error);
}

void GhostCar::build(const WheelCar& car) {
  Object& root = engine_.createObject("Ghost Car");
  ghost_ = Ref<Object>(&root, root.lifeToken());
  const Transform& carRoot = car.transform();
  // Takes a world rotation into the car's frame: with the car turned 90 degrees and a part 120
  // about the same axis, the part keeps 30. Nested parts become direct children of the root, which
  // is why world values are converted here instead of copying local ones.
  const Quat toCar = carRoot.rotation().inverse();
  std::vector<const MeshRenderer*> renderers;
  collectRenderers(carRoot, renderers);
  std::map<const Material*, std::shared_ptr<Material>> materials;  // shared, so the parts still batch
  for (const MeshRenderer* source : renderers) {
    Object& part = engine_.createObject("Ghost Part", &root.transform());
    const Transform& t = source->transform();
    part.transform().setLocalPosition(carRoot.inverseTransformPoint(t.position()));
    part.transform().setLocalRotation(toCar * t.rotation());
    part.transform().setLocalScale(t.lossyScale());
    if (const auto* filter = source->filter()) part.addComponent<MeshFilter>().setMesh(filter->mesh());
    auto& r = part.addComponent<MeshRenderer>();
    r.mesh = source->mesh;
    r.castShadows = false;
    r.receiveShadows = false;
    // A first lookup inserts a null pointer, which the next line fills; later parts with the same
    // source material reuse it.
    auto& material = materials[source->sharedMaterial().get()];
    if (!material) material = ghostMaterial(*source->sharedMaterial());
    r.setSharedMaterial(material);
  }
  // Starts hidden; advance switches it on once the setting and the drive time allow.
  root.setActive(false);
}

void GhostCar::advance(float) {
  if (times_.level().empty()) return;
  const double t = times_.driveTime();
  // Pose i belongs to i * interval, so the pose count gives the next sample's time. With an
  // interval of 1/30, a first call at t = 0.1 adds four poses (0 to 3), the 1e-9 absorbing
  // rounding at the last. A long frame repeats the current pose so that index and time stay in
  // step.
  if (Transform* car = car_.get())
    while (static_cast<double>(recording_.poses.size()) * recording_.interval <= t + 1e-9)
      recording_.poses.push_back({car->position(), car->rotation()});
  Object* ghost = ghost_.get();
  if (!ghost || !shown_) return;
  // Past the end of the run the ghost is hidden, not left standing at its last pose.
  const bool show = PlayerSettings::of(engine_).values().ghost && t <= shown_->length();
  if (ghost->activeSelf() != show) ghost->setActive(show);
  if (!show) return;
  const GhostPose pose = shown_->at(t);
  ghost->transform().setPositionAndRotation(pose.position, pose.rotation);
}

}  // namespace skidpad
