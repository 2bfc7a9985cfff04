// A small player car for the vehicle tests: a root with a rigid body and a car
// component, four physics wheels with their wheel models, two brake lights,
// camera rigs, the driver's hands and models, the UI texts and a main camera.
// Without a physics module the body keeps whatever velocity a test gives it,
// which is how the table tests set the car's speed.
#pragma once

#include "core/engine/engine.h"
#include "core/physics/rigidbody.h"
#include "core/physics/wheel_collider.h"
#include "core/render/camera.h"
#include "core/render/mesh_renderer.h"
#include "core/ui/ui_text.h"
#include "support/probe.h"
#include "vehicle/vehicle_types.h"
#include "vehicle/wheel_car.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string_view>
#include <vector>

namespace skidpad::test {

inline constexpr float kFrame = 0.02f;

// A field of a registered component as a run report shows it (private ones too).
inline nlohmann::json fieldOf(const Component& c, std::string_view name) {
  const FieldInfo* f = c.type() ? c.type()->field(name) : nullptr;
  if (!f) throw std::runtime_error("no field " + std::string(name));
  return f->read(c);
}

inline std::vector<std::string> fieldNames(const Component& c) {
  std::vector<std::string> out;
  for (const FieldInfo& f : c.type()->fields) out.push_back(f.name);
  return out;
}

struct CarParts {
  Object* root = nullptr;
  Rigidbody* body = nullptr;
  WheelCar* car = nullptr;
  // Front right, front left, rear right, rear left.
  std::array<WheelCollider*, 4> wheels{};
  std::array<Object*, 4> models{};
  std::array<Object*, 2> lights{};
  std::vector<Object*> cams;
  Object* hands = nullptr;
  Object* pointl = nullptr;
  Object* driver1 = nullptr;
  Object* steerWheel = nullptr;
  Object* mainCamera = nullptr;
  UiText* countText = nullptr;
  UiText* winText = nullptr;

  WheelCollider& frontRight() const { return *wheels[0]; }
  WheelCollider& frontLeft() const { return *wheels[1]; }
  WheelCollider& rearRight() const { return *wheels[2]; }
  WheelCollider& rearLeft() const { return *wheels[3]; }
  // Moves the car along its forward axis at `kmh` (negative: backwards).
  void setSpeed(float kmh) const { body->setVelocity(root->transform().forward() * (kmh / 3.6f)); }
};

inline const Rgba kLightColor{0.8f, 0.1f, 0.1f, 0.3f};

// Builds a car of registered type `type` ("car9", "car", ...) with `rigs`
// camera rigs; the main camera only if asked.
inline CarParts buildCar(Engine& e, const char* type, int rigs = 2, bool mainCamera = true) {
  if (!e.types().find(type)) registerVehicleTypes(e.types());
  CarParts p;
  p.root = &e.createObject("Car");
  p.body = &p.root->addComponent<Rigidbody>();
  WheelCar& car = p.root->addRegistered<WheelCar>(type);
  p.car = &car;

  Object& com = e.createObject("CenterOfMass", &p.root->transform());
  com.transform().setLocalPosition({0, -0.3f, 0.2f});
  car.centerOfMass = Ref<Transform>(&com.transform(), com.lifeToken());

  p.steerWheel = &e.createObject("SteerWheel", &p.root->transform());
  p.steerWheel->transform().setLocalRotation(Quat::euler(20, 0, 0));
  car.steerWheel = Ref<Transform>(&p.steerWheel->transform(), p.steerWheel->lifeToken());

  const char* wheelNames[4] = {"WheelFR", "WheelFL", "WheelRR", "WheelRL"};
  const Vec3 mounts[4] = {{0.8f, 0, 1.3f}, {-0.8f, 0, 1.3f}, {0.8f, 0, -1.3f}, {-0.8f, 0, -1.3f}};
  for (std::size_t k = 0; k < 4; ++k) {
    Object& w = e.createObject(wheelNames[k], &p.root->transform());
    w.transform().setLocalPosition(mounts[k]);
    p.wheels[k] = &w.addComponent<WheelCollider>();
    p.models[k] = &e.createObject(std::string(wheelNames[k]) + " model");
  }
  car.WheelFrontRight = p.wheels[0];
  car.WheelFrontLeft = p.wheels[1];
  car.WheelRearRight = p.wheels[2];
  car.WheelRearLeft = p.wheels[3];
  car.wheelFR = p.models[0];
  car.wheelFL = p.models[1];
  car.wheelRR = p.models[2];
  car.wheelRL = p.models[3];

  for (std::size_t k = 0; k < 2; ++k) {
    Object& light = e.createObject("BackLight" + std::to_string(k), &p.root->transform());
    auto& r = light.addComponent<MeshRenderer>();
    r.sharedMaterial()->setColor("_TintColor", k == 0 ? kLightColor : Rgba{0, 0, 1, 1});
    p.lights[k] = &light;
    car.backLights.emplace_back(&light);
  }

  for (int k = 0; k < rigs; ++k) {
    Object& rig = e.createObject("Rig" + std::to_string(k), &p.root->transform());
    rig.transform().setLocalPosition({0.3f * static_cast<float>(k), 1.2f, -4.0f + 3.5f * static_cast<float>(k)});
    rig.transform().setLocalRotation(Quat::euler(5, 0, 0));
    p.cams.push_back(&rig);
    car.cams.emplace_back(&rig);
  }
  p.hands = &e.createObject("Hands", &p.root->transform());
  p.pointl = &e.createObject("Pointl", &p.root->transform());
  p.driver1 = &e.createObject("Driver", &p.root->transform());
  car.hands = p.hands;
  car.pointl = p.pointl;
  car.driver1 = p.driver1;

  Object& ui = e.createObject("Ui");
  p.countText = &ui.addComponent<UiText>();
  p.countText->text = "count from the scene";
  Object& ui2 = e.createObject("Ui2");
  p.winText = &ui2.addComponent<UiText>();
  p.winText->text = "win from the scene";
  car.countText = p.countText;
  car.winText = p.winText;

  if (mainCamera) {
    p.mainCamera = &e.createObject("Main Camera");
    p.mainCamera->setTag("MainCamera");
    p.mainCamera->addComponent<Camera>();
  }
  return p;
}

// Runs one frame of exactly one physics step.
inline void frame(Engine& e) { e.runFrame(kFrame); }

}  // namespace skidpad::test
