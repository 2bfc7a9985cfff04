// Lap plots: sampling the drive and drawing it on the finish screen.
#include "app/lap_plots.h"

#include "app/best_times.h"
#include "app/telemetry.h"
#include "core/scene/scene_manager.h"
#include "core/ui/gui.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace skidpad {
namespace {

// The value below which `fraction` of the samples lie (the largest for 1).
float peak(std::vector<float> values, float fraction) {
  const auto k = static_cast<std::size_t>(fraction * static_cast<float>(values.size() - 1));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
  return values[k];
}

}  // namespace

LapPlots& LapPlots::install(Engine& engine, BestTimes& times) {
  return engine.emplaceModule<LapPlots>(engine, times);
}

LapPlots::LapPlots(Engine& engine, BestTimes& times) : engine_(engine), times_(times) {
  times.onDriveStarted([this](Scene& scene) {
    current_ = LapTrace{};
    current_.level = scene.name();
    sampledUntil_ = 0;
  });
  times.onDriveFinished([this](const std::string& level, double time, bool) {
    if (current_.level != level) return;
    last_ = std::move(current_);
    last_.time = time;
    if (last_.speedKmh.empty()) return;
    last_.topSpeed = peak(last_.speedKmh, 1);
    last_.topGear = peak(last_.gear, 1);
    // Slip spikes for a moment when a wheel lands or the car stops, so its scale ignores the highest 2 %.
    last_.slipScale = peak(last_.slip, 0.98f);
    current_ = LapTrace{};
  });
}

void LapPlots::physicsStep(float dt) {
  if (times_.level().empty() || current_.level != times_.level()) return;
  sampledUntil_ += dt;
  if (sampledUntil_ < kInterval * static_cast<double>(current_.speedKmh.size())) return;
  const WheelCar* car = findTelemetryCar(engine_);
  if (!car) return;
  const CarTelemetry t = readTelemetry(engine_, *car);
  float slip = 0;
  for (const WheelHit& w : t.wheels) slip = std::max(slip, std::fabs(w.sidewaysSlip));
  current_.speedKmh.push_back(t.speedKmh);
  current_.gear.push_back(static_cast<float>(t.gear));
  current_.slip.push_back(slip);
}

void LapPlots::ikPass() {
  const Scene* scene = engine_.scenes().activeScene();
  if (last_.speedKmh.size() < 2 || !scene || !BestTimes::isFinishScene(scene->name())) return;
  Gui& gui = Gui::of(engine_);
  char speed[64];
  std::snprintf(speed, sizeof speed, "Speed km/h (top %.0f)", last_.topSpeed);
  struct Row {
    const char* label;
    const std::vector<float>* values;
    float max;
    Rgba color;
  };
  // The top of each plot leaves room for its title.
  const Row rows[] = {{speed, &last_.speedKmh, std::max(10.0f, last_.topSpeed) * 1.3f, Rgba{1, 0.76f, 0.17f, 1}},
                      {"Gear", &last_.gear, std::max(1.0f, last_.topGear) + 1.2f, Rgba{0.45f, 0.85f, 0.5f, 1}},
                      {"Sideways slip", &last_.slip, std::max(0.1f, last_.slipScale) * 1.3f, Rgba{1, 0.45f, 0.4f, 1}}};
  // A strip along the bottom of the screen, under the level-end panel.
  const float margin = 16, gap = 12, height = 120;
  const float width = (static_cast<float>(gui.screenWidth()) - 2 * margin - 2 * gap) / 3;
  const float y = static_cast<float>(gui.screenHeight()) - margin - height;
  for (int i = 0; i < 3; ++i) {
    const Rect r{margin + static_cast<float>(i) * (width + gap), y, width, height};
    gui.plot(r, rows[i].label, *rows[i].values, 0, rows[i].max, rows[i].color);
  }
}

}  // namespace skidpad
