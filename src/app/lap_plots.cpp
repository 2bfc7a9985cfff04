// Lap plots: sampling the drive and drawing it on the finish screen.
#include "app/lap_plots.h"

#include "app/best_times.h"
#include "app/telemetry.h"
#include "core/ui/gui.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace skidpad {

LapPlots& LapPlots::install(Engine& engine, BestTimes& times) {
  auto module = std::make_unique<LapPlots>(engine, times);
  LapPlots& made = *module;
  engine.addModule(std::move(module));
  return made;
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
  auto top = [](const std::vector<float>& v, float atLeast) {
    return std::max(atLeast, *std::max_element(v.begin(), v.end()));
  };
  char speed[64], gear[64], slip[64];
  std::snprintf(speed, sizeof speed, "Speed km/h (top %.0f)", top(last_.speedKmh, 0));
  std::snprintf(gear, sizeof gear, "Gear");
  std::snprintf(slip, sizeof slip, "Sideways slip (most %.2f)", top(last_.slip, 0));
  struct Row {
    const char* label;
    const std::vector<float>* values;
    float max;
    Rgba color;
  };
  const Row rows[] = {{speed, &last_.speedKmh, top(last_.speedKmh, 10) * 1.05f, Rgba{1, 0.76f, 0.17f, 1}},
                      {gear, &last_.gear, top(last_.gear, 1) + 0.5f, Rgba{0.45f, 0.85f, 0.5f, 1}},
                      {slip, &last_.slip, top(last_.slip, 0.1f) * 1.05f, Rgba{1, 0.45f, 0.4f, 1}}};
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
