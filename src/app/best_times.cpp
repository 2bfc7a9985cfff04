// Timing levels and keeping their best times.
#include "app/best_times.h"

#include "core/object/object.h"
#include "core/physics/box_collider.h"
#include "core/prefs/preference_store.h"
#include "core/scene/scene_manager.h"
#include "core/ui/gui.h"
#include "vehicle/wheel_car.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace skidpad {
namespace {

// A car's collider meets a gate while its centre is still up to about half a
// car's length away, and a level may take the gate away at that moment (the
// respawn component does), so the car's centre is tested against the gate's
// box grown by this much on every side.
constexpr float kCarReach = 3;

// Whether a car centred at `point` has reached the object's box collider.
bool inside(const Object& box, Vec3 point) {
  const auto* collider = box.getComponent<BoxCollider>();
  if (!collider) return false;
  Vec3 local = box.transform().inverseTransformPoint(point) - collider->center();
  Vec3 half = collider->size() * 0.5f + Vec3(kCarReach, kCarReach, kCarReach);
  return std::fabs(local.x) <= half.x && std::fabs(local.y) <= half.y && std::fabs(local.z) <= half.z;
}

}  // namespace

const WheelCar* BestTimes::findCar(const Scene& scene) {
  for (auto& o : scene.objects())
    if (o->alive())
      if (auto* car = o->getComponent<WheelCar>()) return car;
  return nullptr;
}

bool BestTimes::isFinishScene(const std::string& name) {
  for (const char* s : kFinishScenes)
    if (name == s) return true;
  return false;
}

BestTimes& BestTimes::install(Engine& engine) {
  return engine.emplaceModule<BestTimes>(engine);
}

BestTimes::BestTimes(Engine& engine) : engine_(engine) {
  engine.scenes().onSceneEntered([this](Scene& scene) { sceneEntered(scene); });
}

std::optional<double> BestTimes::best(const std::string& level) const {
  if (!engine_.prefs().hasKey(key(level))) return std::nullopt;
  return engine_.prefs().getInt(key(level)) / 1000.0;
}

std::optional<double> BestTimes::bestSplit(const std::string& level, int index) const {
  if (!engine_.prefs().hasKey(splitKey(level, index))) return std::nullopt;
  return engine_.prefs().getInt(splitKey(level, index)) / 1000.0;
}

std::optional<double> BestTimes::lastDelta() const {
  if (level_.empty() || splits_.empty()) return std::nullopt;
  auto best = bestSplit(level_, static_cast<int>(splits_.size()) - 1);
  if (!best) return std::nullopt;
  return splits_.back() - *best;
}

void BestTimes::physicsStep(float) {
  const Scene* scene = engine_.scenes().activeScene();
  if (level_.empty() || !scene) return;
  // The level's car and gates are looked up when they are gone, not every step.
  if (!car_)
    if (const WheelCar* car = findCar(*scene)) car_ = Ref<WheelCar>(const_cast<WheelCar*>(car));
  if (!car_) return;
  const Vec3 at = car_->object().transform().position();
  if (checkpointsAt_ != scene) {
    checkpoints_.clear();
    for (Object* o : engine_.findAllWithTag("checkpoint")) checkpoints_.emplace_back(o);
    checkpointsAt_ = scene;
  }
  for (const Ref<Object>& gate : checkpoints_) {
    const Object* checkpoint = gate.get();
    if (!checkpoint || std::find(passed_.begin(), passed_.end(), checkpoint) != passed_.end() || !inside(*checkpoint, at))
      continue;
    passed_.push_back(checkpoint);
    splits_.push_back(engine_.clock().time - start_);
  }
}

std::string BestTimes::format(double seconds) {
  char text[32];
  const int minutes = static_cast<int>(seconds / 60);
  std::snprintf(text, sizeof text, "%d:%04.1f", minutes, seconds - 60.0 * minutes);
  return text;
}

void BestTimes::sceneEntered(Scene& scene) {
  if (findCar(scene)) {
    level_ = scene.name();
    start_ = engine_.clock().time;
    passed_.clear();
    splits_.clear();
    car_ = {};
    checkpointsAt_ = nullptr;
    for (auto& listener : started_) listener(scene);
    return;
  }
  if (!level_.empty() && isFinishScene(scene.name())) {
    const double time = engine_.clock().time - start_;
    lastTime_ = time;
    const auto ms = static_cast<int32_t>(std::lround(time * 1000));
    auto previous = best(level_);
    const bool better = !previous || time < *previous;
    if (better) {
      engine_.prefs().setInt(key(level_), ms);
      for (int i = 0; bestSplit(level_, i); ++i) engine_.prefs().deleteKey(splitKey(level_, i));
      for (std::size_t i = 0; i < splits_.size(); ++i)
        engine_.prefs().setInt(splitKey(level_, static_cast<int>(i)), static_cast<int32_t>(std::lround(splits_[i] * 1000)));
    }
    for (auto& listener : finished_) listener(level_, time, better);
  }
  // A loading screen lies between a level and where it leads; anything else ends the drive.
  if (scene.name() != "LoadScreen") level_.clear();
}

std::string BestTimes::hudText() const {
  if (!level_.empty()) {
    // A paused level shows its menus, which the line would cover (it draws over the widgets).
    if (engine_.clock().timeScale == 0) return "";
    auto b = best(level_);
    std::string text = "Time " + format(engine_.clock().time - start_) + (b ? "   Best " + format(*b) : "");
    if (auto d = lastDelta()) {
      char delta[32];
      std::snprintf(delta, sizeof delta, "   CP%zu %+.1f", splits_.size(), *d);
      text += delta;
    }
    return text;
  }
  const Scene* scene = engine_.scenes().activeScene();
  if (!scene) return "";
  if (isFinishScene(scene->name())) return lastTime_ ? "Your time " + format(*lastTime_) : "";
  // Menus: every best time so far, in build order.
  std::string text;
  for (const auto& entry : engine_.scenes().buildList())
    if (auto b = best(entry.name)) text += (text.empty() ? "Best  " : "   ") + entry.name + " " + format(*b);
  return text;
}

void BestTimes::ikPass() {
  // Always one control, so the controls the components draw keep their ids.
  Gui& gui = Gui::of(engine_);
  const std::string text = hudText();
  GuiStyle style;
  style.fontSize = 22;
  style.background = Rgba{0, 0, 0, 0.45f};
  const float width = std::max(230.0f, 12.0f * static_cast<float>(text.size()));
  // Top middle, under the pause button, clear of the corner controls.
  const Rect where{(static_cast<float>(gui.screenWidth()) - width) / 2, 112, width, 34};
  // With nothing to say, an empty label: a box would still draw its frame.
  if (text.empty())
    gui.label(where, text, GuiStyle{});
  else
    gui.box(where, text, style);
}

}  // namespace skidpad
