// Test scenes for the physics module: an engine with Bullet installed, flat
// or sloped triangle-mesh ground, and a 1500 kg four-wheeled test car.
#pragma once

#include "core/engine/engine.h"
#include "core/physics/box_collider.h"
#include "core/physics/mesh_collider.h"
#include "core/physics/physics_world.h"
#include "core/physics/rigidbody.h"
#include "core/physics/sphere_collider.h"
#include "core/physics/wheel_collider.h"
#include "platform/physics/physics_module.h"
#include "support/probe.h"

#include <array>
#include <cmath>

namespace skidpad::test {

inline constexpr float kStep = 0.02f;

struct TestCar {
  Object* root = nullptr;
  Rigidbody* body = nullptr;
  BoxCollider* chassis = nullptr;
  // Front left, front right, rear left, rear right.
  std::array<WheelCollider*, 4> wheels{};
  WheelCollider& frontLeft() const { return *wheels[0]; }
  WheelCollider& frontRight() const { return *wheels[1]; }
  WheelCollider& rearLeft() const { return *wheels[2]; }
  WheelCollider& rearRight() const { return *wheels[3]; }

  Vec3 position() const { return root->transform().position(); }
  float speed() const { return body->velocity().magnitude(); }
  float forwardSpeed() const { return dot(body->velocity(), root->transform().forward()); }
  void drive(float rearTorque) const {
    rearLeft().setMotorTorque(rearTorque);
    rearRight().setMotorTorque(rearTorque);
  }
  void steer(float deg) const {
    frontLeft().setSteerAngle(deg);
    frontRight().setSteerAngle(deg);
  }
  void brake(float rearTorque) const {
    rearLeft().setBrakeTorque(rearTorque);
    rearRight().setBrakeTorque(rearTorque);
  }
};

// Wheel mounts of the test car, in the car's local space: 2.6 m wheelbase, 1.6 m track.
inline constexpr float kWheelbase = 2.6f;
inline constexpr float kTrack = 1.6f;
// Height of the car's origin (its wheel mounts) above the ground at rest:
// wheel radius 0.35 plus half of the 0.3 m travel.
inline constexpr float kRideHeight = 0.5f;

struct PhysicsScene {
  PhysicsScene() {
    installPhysics(*engine);
    registerPhysicsTypes(engine->types());
  }

  Engine& e() { return *engine; }
  PhysicsWorld& world() { return *PhysicsWorld::of(*engine); }

  // A square of ground `size` metres wide as two triangles, centred on
  // `center`, tilted by `slopeDeg` about the x axis (rising towards +z).
  MeshCollider& ground(float size = 2000, Vec3 center = {}, float slopeDeg = 0) {
    Object& g = engine->createObject("Ground");
    g.transform().setPosition(center);
    g.transform().setRotation(Quat::euler(-slopeDeg, 0, 0));
    float h = size / 2;
    auto& mesh = g.addComponent<MeshCollider>();
    mesh.setMesh({{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}}, {0, 2, 1, 0, 3, 2});
    return mesh;
  }

  // The test car resting with its wheels on ground at height `groundY` below `at`.
  TestCar car(Vec3 at = {0, kRideHeight, 0}, Quat rotation = Quat::identity(), std::string name = "Car") {
    TestCar c;
    c.root = &engine->createObject(name);
    c.root->transform().setPositionAndRotation(at, rotation);
    c.body = &c.root->addComponent<Rigidbody>();
    c.body->setMass(1500);
    c.body->setCenterOfMass({0, 0, 0});
    Object& shell = engine->createObject("Body", &c.root->transform());
    shell.setTag("Player");
    c.chassis = &shell.addComponent<BoxCollider>();
    c.chassis->setCenter({0, 0.45f, 0});
    c.chassis->setSize({1.8f, 0.6f, 4.2f});
    const char* names[4] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
    const Vec3 mounts[4] = {{-kTrack / 2, 0, kWheelbase / 2},
                            {kTrack / 2, 0, kWheelbase / 2},
                            {-kTrack / 2, 0, -kWheelbase / 2},
                            {kTrack / 2, 0, -kWheelbase / 2}};
    for (int i = 0; i < 4; ++i) {
      Object& w = engine->createObject(names[i], &c.root->transform());
      w.transform().setLocalPosition(mounts[i]);
      c.wheels[static_cast<std::size_t>(i)] = &w.addComponent<WheelCollider>();
      c.wheels[static_cast<std::size_t>(i)]->setRadius(0.35f);
    }
    return c;
  }

  // Runs frames of one physics step each for `seconds`, calling `each` before every frame.
  template <class Fn>
  void run(float seconds, Fn&& each) {
    int frames = static_cast<int>(std::lround(seconds / kStep));
    for (int i = 0; i < frames; ++i) {
      each();
      engine->runFrame(kStep);
    }
  }
  void run(float seconds) {
    run(seconds, [] {});
  }

  TestEngine engine;
};

}  // namespace skidpad::test
