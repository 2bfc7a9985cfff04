// TelemetryWriter: a CSV of the player's car, one row per physics step, taken
// after the step: time, speed, gear, engine pitch, throttle, brake, steer,
// each wheel's forward and sideways slip and load, and position. It only
// reads; it is a module, so the scene and its components stay as they are.
#pragma once

#include "core/engine/engine.h"
#include "core/engine/engine_module.h"
#include "core/object/ref.h"
#include "core/physics/wheel_hit.h"

#include <fstream>
#include <string>

namespace skidpad {

class WheelCar;

// A car's state after a physics step, as telemetry shows it. Wheels are
// front left, front right, rear left, rear right; a wheel off the ground
// has an empty hit.
struct CarTelemetry {
  float speedKmh = 0;
  int gear = 0;
  float enginePitch = 0;
  float throttle = 0, brake = 0, steer = 0;
  WheelHit wheels[4];
  Vec3 position;
};
CarTelemetry readTelemetry(Engine& engine, const WheelCar& car);
// The first active car in the open scenes, or nullptr.
WheelCar* findTelemetryCar(Engine& engine);

class TelemetryWriter : public EngineModule {
 public:
  // Installs a writer on `engine` that writes to `path`; nullptr, with the
  // reason on stderr, when the file cannot be made.
  static TelemetryWriter* install(Engine& engine, const std::string& path);
  // The header row: the column names.
  static std::string header();

  TelemetryWriter(Engine& engine, std::ofstream out);
  void physicsStep(float dt) override;
  void endFrame() override;

 private:
  WheelCar* car();

  Engine& engine_;
  std::ofstream out_;
  Ref<WheelCar> car_;
  double time_ = 0;
};

}  // namespace skidpad
