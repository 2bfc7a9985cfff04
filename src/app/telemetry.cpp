// Telemetry rows of the first car in the open scenes.
#include "app/telemetry.h"

#include "core/physics/rigidbody.h"
#include "core/physics/wheel_collider.h"
#include "core/physics/wheel_hit.h"
#include "core/scene/scene_manager.h"
#include "vehicle/gear_box.h"
#include "vehicle/wheel_car.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>

namespace skidpad {
namespace {

// Samples the car after each physics step and writes the sample as one CSV row. The writer looks
// the car up when it holds none, readTelemetry collects the values into a CarTelemetry, and
// physicsStep formats them. The header and the row are built separately, so their column order
// must be changed together.
constexpr float kKmhPerMs = 3.6f;
// Same order as CarTelemetry::wheels and the wheel list in readTelemetry; the header relies on it.
constexpr const char* kWheelNames[4] = {"fl", "fr", "rl", "rr"};

float fieldNumber(const Component& c, const char* name) {
  const FieldInfo* f = c.type()->field(name);
  nlohmann::json v = f ? f->read(c) : nlohmann::json();
  // A missing field, or one that is not a number, reads as 0.
  return v.is_number() ? v.get<float>() : 0.0f;
}

}  // namespace

TelemetryWriter* TelemetryWriter::install(Engine& engine, const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // Tested before the module is created, so a failure leaves the engine without a writer.
  if (!out) {
    std::cerr << path << ": cannot write the telemetry\n";
    return nullptr;
  }
  out << header() << "\n";
  return &engine.emplaceModule<TelemetryWriter>(engine, std::move(out));
}

std::string TelemetryWriter::header() {
  std::string h = "time,speed_kmh,gear,engine_pitch,throttle,brake,steer";
  for (const char* w : kWheelNames) {
    h += std::string(",") + w + "_forward_slip," + w + "_sideways_slip," + w + "_load";
  }
  // Makes 22 columns: 7 for the car, 3 for each of 4 wheels, and 3 for the position.
  return h + ",x,y,z";
}

TelemetryWriter::TelemetryWriter(Engine& engine, std::ofstream out) : engine_(engine), out_(std::move(out)) {}

WheelCar* findTelemetryCar(Engine& engine) {
  for (auto& scene : engine.scenes().openScenes())
    for (auto& o : scene->objects())
      if (o->alive() && o->activeInHierarchy())
        if (auto* c = o->getComponent<WheelCar>()) return c;
  return nullptr;
}

CarTelemetry readTelemetry(Engine& engine, const WheelCar& c) {
  CarTelemetry t;
  Object& o = c.object();
  const auto* body = o.getComponent<Rigidbody>();
  const GearBox* gears = o.getComponent<GearBox>();
  // The gear box may sit on another object of the same hierarchy, so the search widens to
  // everything below the root.
  if (!gears) gears = o.transform().root()->object().getComponentInChildren<GearBox>();
  const Input& in = engine.input();
  const bool virtualVertical = c.variant().vertical == CarInput::Virtual;
  const bool virtualHorizontal = c.variant().horizontal == CarInput::Virtual;
  const float vertical = virtualVertical ? in.virtualAxis("Vertical") : in.getAxis("Vertical");
  // A magnitude has no sign, so reversing at 10 m/s also shows as 36 km/h.
  t.speedKmh = body ? body->velocity().magnitude() * kKmhPerMs : 0.0f;
  t.gear = gears ? static_cast<int>(fieldNumber(*gears, "currentGear")) : 0;
  t.enginePitch = gears ? gears->currentPitch : 0.0f;
  // One axis feeds two columns: 0.6 gives throttle 0.6 and brake 0, while -0.4 gives throttle 0
  // and brake 0.4. `braked` forces the brake to 1 without changing the throttle.
  t.throttle = std::max(vertical, 0.0f);
  t.brake = c.braked ? 1.0f : std::max(-vertical, 0.0f);
  t.steer = virtualHorizontal ? in.virtualAxis("Horizontal") : in.getAxis("Horizontal");
  const Ref<WheelCollider>* wheels[4] = {&c.WheelFrontLeft, &c.WheelFrontRight, &c.WheelRearLeft, &c.WheelRearRight};
  // The reference is tested first, so an unset wheel is never asked for a hit.
  for (int i = 0; i < 4; ++i)
    if (!*wheels[i] || !(*wheels[i])->getGroundHit(t.wheels[i])) t.wheels[i] = WheelHit{};
  t.position = o.transform().position();
  return t;
}

WheelCar* TelemetryWriter::car() {
  if (!car_)
    if (WheelCar* c = findTelemetryCar(engine_)) car_ = Ref<WheelCar>(c);
  return car_.get();
}

void TelemetryWriter::physicsStep(float dt) {
  // Time advances even when there is no car to write: after 50 such steps of 0.02 s, the first row
  // reads 1.0200.
  time_ += dt;
  WheelCar* c = car();
  if (!c) return;
  const CarTelemetry t = readTelemetry(engine_, *c);
  char cell[160];
  std::snprintf(cell, sizeof cell, "%.4f,%.3f,%d,%.4f,%.3f,%.3f,%.3f", time_, t.speedKmh, t.gear, t.enginePitch,
                t.throttle, t.brake, t.steer);
  out_ << cell;
  for (const WheelHit& hit : t.wheels) {
    std::snprintf(cell, sizeof cell, ",%.4f,%.4f,%.1f", hit.forwardSlip, hit.sidewaysSlip, hit.force);
    out_ << cell;
  }
  // The row is written in pieces through one buffer, and only this last piece ends the line.
  std::snprintf(cell, sizeof cell, ",%.3f,%.3f,%.3f\n", t.position.x, t.position.y, t.position.z);
  out_ << cell;
}

// Flushing once per frame, not per row, covers all physics steps of that frame together.
void TelemetryWriter::endFrame() { out_.flush(); }

}  // namespace skidpad
