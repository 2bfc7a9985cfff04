// Physics benchmarks: one 0.02 s physics step with 1, 10 and 100 four-wheeled
// cars (1500 kg box chassis, wheel radius 0.35) circling on a flat
// triangle-mesh floor — through our wheel layer and, as the floor of what is
// possible, through Bullet's own raycast vehicle with the same bodies.
#include "core/engine/engine.h"
#include "core/object/object.h"
#include "core/physics/box_collider.h"
#include "core/physics/capsule_collider.h"
#include "core/physics/mesh_collider.h"
#include "core/physics/physics_world.h"
#include "core/physics/rigidbody.h"
#include "core/physics/wheel_collider.h"
#include "platform/physics/physics_module.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <unistd.h>
#include <vector>

namespace skidpad {
namespace {

// Measures what one 0.02 s physics step costs for the same cars on the same floor in two
// implementations, plus how that cost changes as static capsules are added. `OurCars` and
// `BulletCars` share the constants below, `floorMesh` and `startOf`, and both offer a constructor
// taking a car count, `step` and `meanSpeed`, so the `BM_PhysicsStep` template can run either.
// Their `step` first sets drive and steering for each car and then advances the world once, so
// setting the controls is part of the measured time. Each benchmark runs 250 untimed steps, 5
// simulated seconds, before its timed loop.
constexpr float kStep = 0.02f;
constexpr float kFloorSize = 800;
constexpr int kFloorCells = 40;
// Without slip, the 2.6 m wheelbase at 8 degrees of steer gives a circle about 37 m across (2 *
// 2.6 / tan 8°), which fits within this spacing. A larger circle or a smaller spacing could let
// neighbouring cars meet.
constexpr float kSpacing = 50;
constexpr float kRadius = 0.35f;
constexpr float kMass = 1500;
constexpr float kSteerDeg = 8;
constexpr float kCruise = 12;
constexpr float kTorque = 500;
const btVector3 kChassisHalf(0.9f, 0.3f, 2.1f);
// The box sits above the body's origin, which is also the centre of mass in both versions: its
// underside is 0.45 - 0.3 = 0.15 m above the origin and the wheel mounts are level with it.
const btVector3 kChassisOffset(0, 0.45f, 0);
// Wheel mounts in the car's frame: front left, front right, rear left, rear right.
const btVector3 kMounts[4] = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};

// The floor grid's vertices and triangles.
void floorMesh(std::vector<Vec3>& vertices, std::vector<int>& triangles) {
  // One more vertex than cells on each side: 41 x 41 = 1681 vertices for 40 x 40 x 2 = 3200
  // triangles, in cells of 20 m.
  const int n = kFloorCells + 1;
  const float cell = kFloorSize / kFloorCells;
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) vertices.push_back({x * cell - kFloorSize / 2, 0, z * cell - kFloorSize / 2});
  for (int z = 0; z < kFloorCells; ++z)
    for (int x = 0; x < kFloorCells; ++x) {
      // Vertices are stored row by row along x, so the next row starts n further on. The first
      // cell has a = 0, b = 1, c = 41, d = 42 and gives (0, 41, 1) and (1, 41, 42), both wound so
      // that their normals point to +y.
      int a = z * n + x, b = a + 1, c = a + n, d = c + 1;
      triangles.insert(triangles.end(), {a, c, b, b, c, d});
    }
}

// Start positions on a square grid around the origin.
btVector3 startOf(int i, int count) {
  // Smallest square that holds all the cars: side 1 for 1 car, 4 for 10 and 10 for 100.
  int side = 1;
  while (side * side < count) ++side;
  // Half the grid's width, which centres it on the origin. With 10 cars it is 75, so car 0 starts
  // at (-75, -75) and car 9 at (-25, 25).
  float offset = (side - 1) * kSpacing / 2;
  return {(i % side) * kSpacing - offset, 0, (i / side) * kSpacing - offset};
}

// ---------------------------------------------------------------------------
// Our layer: Rigidbody, BoxCollider and four WheelColliders per car.

struct OurCars {
  // `statics` capsules (trees, posts) stand in a band beside the cars' field,
  // where nothing touches them.
  explicit OurCars(int count, int statics = 0) {
    EngineConfig config;
    dir = (std::filesystem::temp_directory_path() / ("skidpad-bench-physics-" + std::to_string(getpid()))).string();
    engine = std::make_unique<Engine>(config);
    registerPhysicsTypes(engine->types());
    installPhysics(*engine);
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    floorMesh(vertices, triangles);
    engine->createObject("Floor").addComponent<MeshCollider>().setMesh(vertices, triangles);
    for (int i = 0; i < count; ++i) {
      btVector3 at = startOf(i, count);
      Object& root = engine->createObject("Car");
      root.transform().setPosition({at.x(), 0.5f, at.z()});
      auto& body = root.addComponent<Rigidbody>();
      body.setMass(kMass);
      // Puts the centre of mass at the body's origin instead of the raised box's centre, matching
      // Bullet, where a body's origin is its centre of mass.
      body.setCenterOfMass({0, 0, 0});
      auto& box = root.addComponent<BoxCollider>();
      box.setCenter({kChassisOffset.x(), kChassisOffset.y(), kChassisOffset.z()});
      box.setSize({kChassisHalf.x() * 2, kChassisHalf.y() * 2, kChassisHalf.z() * 2});
      Car car{&body, &root.transform(), {}};
      for (int w = 0; w < 4; ++w) {
        Object& wo = engine->createObject("Wheel", &root.transform());
        wo.transform().setLocalPosition({kMounts[w].x(), kMounts[w].y(), kMounts[w].z()});
        car.wheels[w] = &wo.addComponent<WheelCollider>();
        car.wheels[w]->setRadius(kRadius);
      }
      cars.push_back(car);
    }
    for (int i = 0; i < statics; ++i) {
      Object& tree = engine->createObject("Tree");
      // Rows of 48 run from x = 150 to 385, and 7,000 capsules fill z from -390 to 335, all above
      // the 800 m floor. Ten cars start no further out than x = 75, but a grid of 100 would reach
      // x = 225, inside this band.
      tree.transform().setPosition({150 + (i % 48) * 5.0f, 2, -390 + (i / 48) * 5.0f});
      auto& capsule = tree.addComponent<CapsuleCollider>();
      capsule.setRadius(0.4f);
      capsule.setHeight(4);
    }
    world = PhysicsWorld::of(*engine);
  }
  ~OurCars() {
    engine.reset();
    std::filesystem::remove_all(dir);
  }

  void step() {
    for (Car& c : cars) {
      // Only the speed along the car's own forward axis counts here, so sideways sliding does not
      // cut the drive.
      float speed = dot(c.body->velocity(), c.transform->forward());
      float torque = speed < kCruise ? kTorque : 0;
      c.wheels[2]->setMotorTorque(torque);
      c.wheels[3]->setMotorTorque(torque);
      c.wheels[0]->setSteerAngle(kSteerDeg);
      c.wheels[1]->setSteerAngle(kSteerDeg);
    }
    // Steps the physics world directly rather than through `runFrame`, which keeps the rest of the
    // engine's frame out of the timing.
    world->physicsStep(kStep);
  }

  float meanSpeed() const {
    float sum = 0;
    for (const Car& c : cars) sum += c.body->velocity().magnitude();
    // Needs at least one car, since the sum is divided by the count.
    return sum / static_cast<float>(cars.size());
  }

  // Borrowed pointers into objects the engine creates; wheels follow the order of `kMounts`, so 0
  // and 1 steer and 2 and 3 drive.
  struct Car {
    Rigidbody* body;
    Transform* transform;
    WheelCollider* wheels[4];
  };
  std::string dir;
  std::unique_ptr<Engine> engine;
  PhysicsWorld* world = nullptr;
  std::vector<Car> cars;
};

// ---------------------------------------------------------------------------
// Bare Bullet: btRaycastVehicle with the same chassis and the same floor.

struct BulletCars {
  explicit BulletCars(int count) {
    world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
    world->setGravity(btVector3(0, -9.81f, 0));
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    floorMesh(vertices, triangles);
    for (std::size_t t = 0; t < triangles.size(); t += 3) {
      auto v = [&](std::size_t k) {
        Vec3 p = vertices[static_cast<std::size_t>(triangles[t + k])];
        return btVector3(p.x, p.y, p.z);
      };
      mesh.addTriangle(v(0), v(1), v(2));
    }
    floorShape = std::make_unique<btBvhTriangleMeshShape>(&mesh, true);
    // Bullet's vehicle only stands on rigid bodies.
    floor = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, floorShape.get()));
    world->addRigidBody(floor.get());
    raycaster = std::make_unique<btDefaultVehicleRaycaster>(world.get());
    btRaycastVehicle::btVehicleTuning tuning;
    // Bullet multiplies suspension forces by the chassis mass, so the stiffness and damping are
    // divided by it here: 35000 / 1500 is about 23.3 and 4500 / 1500 is 3.
    tuning.m_suspensionStiffness = 35000 / kMass;
    tuning.m_suspensionCompression = 4500 / kMass;
    tuning.m_suspensionDamping = 4500 / kMass;
    tuning.m_maxSuspensionTravelCm = 30;
    tuning.m_frictionSlip = 1;
    tuning.m_maxSuspensionForce = 30000;
    for (int i = 0; i < count; ++i) {
      Car car;
      car.box = std::make_unique<btBoxShape>(kChassisHalf);
      car.shape = std::make_unique<btCompoundShape>();
      car.shape->addChildShape(btTransform(btQuaternion::getIdentity(), kChassisOffset), car.box.get());
      btVector3 inertia;
      // Without this inertia the body would have zero inverse inertia and could not rotate.
      car.shape->calculateLocalInertia(kMass, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(kMass, nullptr, car.shape.get(), inertia);
      car.body = std::make_unique<btRigidBody>(info);
      btVector3 at = startOf(i, count);
      // The height at which the springs carry the car: each wheel bears 1500 * 9.81 / 4 = 3679 N,
      // which compresses a 35000 N/m spring by 0.105 m, and 0.3 rest length + 0.35 radius - 0.105
      // = 0.545.
      car.body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x(), 0.545f, at.z())));
      // Keeps Bullet from putting the car to sleep, which would drop it from the simulation and
      // its cost from the timing.
      car.body->setActivationState(DISABLE_DEACTIVATION);
      world->addRigidBody(car.body.get());
      car.vehicle = std::make_unique<btRaycastVehicle>(tuning, car.body.get(), raycaster.get());
      // Axis indices for right, up and forward: x, y and z.
      car.vehicle->setCoordinateSystem(0, 1, 2);
      for (int w = 0; w < 4; ++w)
        car.vehicle->addWheel(kMounts[w], btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f, kRadius, tuning, w < 2);
      // The world updates the vehicle's wheels during each step only because it is registered as
      // an action.
      world->addAction(car.vehicle.get());
      // Moving the car moves only its `unique_ptr`s; the objects stay where they are, so the
      // pointers held by the world and the vehicle remain valid.
      cars.push_back(std::move(car));
    }
  }
  // Members are destroyed in reverse order, so the cars and the floor go before the world. They
  // must be taken out of it first, or the world's own clean-up would reach freed bodies.
  ~BulletCars() {
    for (Car& c : cars) {
      world->removeAction(c.vehicle.get());
      world->removeRigidBody(c.body.get());
    }
    world->removeRigidBody(floor.get());
  }

  void step() {
    for (Car& c : cars) {
      float speed = c.vehicle->getCurrentSpeedKmHour() / 3.6f;
      // Bullet takes a force at the contact where the wheel collider takes a torque: 500 / 0.35 is
      // about 1429 N for each rear wheel.
      float force = speed < kCruise ? kTorque / kRadius : 0;
      c.vehicle->applyEngineForce(force, 2);
      c.vehicle->applyEngineForce(force, 3);
      c.vehicle->setSteeringValue(-kSteerDeg * 0.017453292f, 0);
      c.vehicle->setSteeringValue(-kSteerDeg * 0.017453292f, 1);
    }
    // Zero substeps makes Bullet take a single step of exactly `kStep`, with no accumulated
    // remainder or interpolation.
    world->stepSimulation(kStep, 0, kStep);
  }

  float meanSpeed() const {
    float sum = 0;
    for (const Car& c : cars) sum += c.body->getLinearVelocity().length();
    return sum / static_cast<float>(cars.size());
  }

  // Declared in order of dependence, so destruction runs from the vehicle to the body, then the
  // compound shape and its box.
  struct Car {
    std::unique_ptr<btBoxShape> box;
    std::unique_ptr<btCompoundShape> shape;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btRaycastVehicle> vehicle;
  };
  // The order of these members matters: the dispatcher takes the configuration's address, the
  // world keeps pointers to the four before it, and the floor shape refers to `mesh`.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  btTriangleMesh mesh;
  std::unique_ptr<btBvhTriangleMeshShape> floorShape;
  std::unique_ptr<btRigidBody> floor;
  std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
  std::vector<Car> cars;
};

// Settles the cars and brings them up to cruising speed before timing.
template <class Cars>
void BM_PhysicsStep(benchmark::State& state) {
  Cars cars(static_cast<int>(state.range(0)));
  for (int i = 0; i < 250; ++i) cars.step();
  for (auto _ : state) cars.step();
  // Both kinds must really be driving: the mean speed shows it.
  state.counters["speed"] = cars.meanSpeed();
}

void BM_WheelColliderCars(benchmark::State& state) { BM_PhysicsStep<OurCars>(state); }
void BM_BulletRaycastVehicleCars(benchmark::State& state) { BM_PhysicsStep<BulletCars>(state); }

// 10 cars among 0, 70, 700 and 7,000 static capsules, with the chase camera's
// one ray a step: the statics should cost next to nothing.
void BM_StaticColliderScaling(benchmark::State& state) {
  OurCars cars(10, static_cast<int>(state.range(0)));
  for (int i = 0; i < 250; ++i) cars.step();
  RaycastHit hit;
  for (auto _ : state) {
    cars.step();
    Vec3 at = cars.cars[0].transform->position();
    // The offset and direction are in world axes and do not turn with the car. The ray is part of
    // the timed work even with no statics, so compare these figures with each other rather than
    // with the plain 10-car case.
    benchmark::DoNotOptimize(cars.world->raycast(at + Vec3{0, 3, -6}, Vec3{0, -0.3f, 1}, 8, ~0u, hit));
  }
  state.counters["speed"] = cars.meanSpeed();
}

// On a shared machine the fastest of several repetitions is the steadiest
// figure: run with --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true.
double fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// The "min" row appears only with two or more repetitions, and it also gives the lowest `speed`
// counter.
BENCHMARK(BM_WheelColliderCars)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);
BENCHMARK(BM_StaticColliderScaling)
    ->Arg(0)
    ->Arg(70)
    ->Arg(700)
    ->Arg(7000)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", fastest);
// The same car counts as `BM_WheelColliderCars`, so the results pair up row by row.
BENCHMARK(BM_BulletRaycastVehicleCars)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", fastest);

}  // namespace
}  // namespace skidpad

BENCHMARK_MAIN();
