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

constexpr float kKmhPerMs = 3.6f;
constexpr const char* kWheelNames[4] = {"fl", "fr", "rl", "rr"};

float fieldNumber(const Component& c, const char* name) {
  const FieldInfo* f = c.type()->field(name);
  nlohmann::json v = f ? f->read(c) : nlohmann::json();
  return v.is_number() ? v.get<float>() : 0.0f;
}

}  // namespace

TelemetryWriter* TelemetryWriter::install(Engine& engine, const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    std::cerr << path << ": cannot write the telemetry\n";
    return nullptr;
  }
  out << header() << "\n";
  auto writer = std::make_unique<TelemetryWriter>(engine, std::move(out));
  TelemetryWriter* raw = writer.get();
  engine.addModule(std::move(writer));
  return raw;
}

std::string TelemetryWriter::header() {
  std::string h = "time,speed_kmh,gear,engine_pitch,throttle,brake,steer";
  for (const char* w : kWheelNames) {
    h += std::string(",") + w + "_forward_slip," + w + "_sideways_slip," + w + "_load";
  }
  return h + ",x,y,z";
}

TelemetryWriter::TelemetryWriter(Engine& engine, std::ofstream out) : engine_(engine), out_(std::move(out)) {}

WheelCar* TelemetryWriter::car() {
  if (car_) return car_.get();
  for (auto& scene : engine_.scenes().openScenes())
    for (auto& o : scene->objects())
      if (o->alive() && o->activeInHierarchy())
        if (auto* c = o->getComponent<WheelCar>()) {
          car_ = Ref<WheelCar>(c);
          return c;
        }
  return nullptr;
}

void TelemetryWriter::physicsStep(float dt) {
  time_ += dt;
  WheelCar* c = car();
  if (!c) return;
  Object& o = c->object();
  const auto* body = o.getComponent<Rigidbody>();
  const GearBox* gears = o.getComponent<GearBox>();
  if (!gears) gears = o.transform().root()->object().getComponentInChildren<GearBox>();
  const Input& in = engine_.input();
  const bool virtualVertical = c->variant().vertical == CarInput::Virtual;
  const bool virtualHorizontal = c->variant().horizontal == CarInput::Virtual;
  const float vertical = virtualVertical ? in.virtualAxis("Vertical") : in.getAxis("Vertical");
  const float steer = virtualHorizontal ? in.virtualAxis("Horizontal") : in.getAxis("Horizontal");

  char cell[160];
  std::snprintf(cell, sizeof cell, "%.4f,%.3f,%d,%.4f,%.3f,%.3f,%.3f", time_,
                body ? body->velocity().magnitude() * kKmhPerMs : 0.0f,
                gears ? static_cast<int>(fieldNumber(*gears, "currentGear")) : 0, gears ? gears->currentPitch : 0.0f,
                std::max(vertical, 0.0f), c->braked ? 1.0f : std::max(-vertical, 0.0f), steer);
  out_ << cell;
  const Ref<WheelCollider>* wheels[4] = {&c->WheelFrontLeft, &c->WheelFrontRight, &c->WheelRearLeft, &c->WheelRearRight};
  for (const Ref<WheelCollider>* w : wheels) {
    WheelHit hit;
    bool grounded = *w && (*w)->getGroundHit(hit);
    if (!grounded) hit = WheelHit{};
    std::snprintf(cell, sizeof cell, ",%.4f,%.4f,%.1f", hit.forwardSlip, hit.sidewaysSlip, hit.force);
    out_ << cell;
  }
  Vec3 p = o.transform().position();
  std::snprintf(cell, sizeof cell, ",%.3f,%.3f,%.3f\n", p.x, p.y, p.z);
  out_ << cell;
}

void TelemetryWriter::endFrame() { out_.flush(); }

}  // namespace skidpad
