// WheelModel: the physics wheels of one body for one step. Each wheel casts a
// ray down its suspension, pushes the body with its spring and damper, and
// grips the ground with tyre friction solved together for all wheels of the
// body as impulses (rolling, braking and sideways grip, limited by the
// friction curves and the load), so a braked car holds still on a slope and a
// car that asks for more grip than its tyres have slides.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace skidpad {

class BulletBody;
class Collider;
class GroundCast;
class WheelCollider;

class WheelModel {
 public:
  // Gauss-Seidel passes over a body's tyre contacts per step.
  static constexpr int kIterations = 3;

  // Casts, loads and drives the wheels of `body` on `ground`, changing its
  // velocities so that the next world step carries them out.
  void step(BulletBody& body, GroundCast& ground, float dt);

 private:
  // The body's motion over one step, as the solve sees it.
  struct Motion {
    float dt = 0;
    bool dynamic = false;
    btVector3 com{0, 0, 0};
    float invMass = 0, mass = 0, gravity = 0;
    btMatrix3x3 invInertia = btMatrix3x3::getIdentity();
    // What Bullet's damping leaves of the velocities over the step.
    float linDamp = 1, angDamp = 1;
    // Velocities now, predicted for the step's end without the wheels
    // (v0, w0), and with the wheels' impulses so far (v, w).
    btVector3 vNow{0, 0, 0}, wNow{0, 0, 0}, v0{0, 0, 0}, w0{0, 0, 0}, v{0, 0, 0}, w{0, 0, 0};
  };

  struct Contact {
    WheelCollider* wheel = nullptr;
    btVector3 mount{0, 0, 0}, up{0, 1, 0}, forward{0, 0, 1}, side{1, 0, 0};
    float radius = 0, travel = 0, extension = 0;
    float inertia = 0, spin = 0;
    // Ground contact.
    bool grounded = false;
    btVector3 point{0, 0, 0}, normal{0, 1, 0};
    Collider* collider = nullptr;
    // A dynamic body under the wheel, which takes the tyre's reaction.
    btRigidBody* ground = nullptr;
    btVector3 groundVelocity{0, 0, 0};
    float load = 0;
    // Tyre frame and effective masses at the contact.
    btVector3 arm{0, 0, 0}, fDir{0, 0, 1}, sDir{1, 0, 0}, fAngular{0, 0, 0}, sAngular{0, 0, 0};
    // Inverse mass of the body along fDir at the contact; effective masses
    // with the wheel free to turn (fMass) and sideways (sMass).
    float fChassis = 0, fMass = 0, sMass = 0;
    // Give of the tyre: slip speed per unit of friction impulse.
    float fSoft = 0, sSoft = 0;
    float fLimit = 0, sLimit = 0, brakeLimit = 0;
    // The tyre takes part in the grip solve.
    bool grips = false;
    // Impulses gathered by the passes.
    float fImpulse = 0, sImpulse = 0, brakeImpulse = 0;
  };

  static Motion predictMotion(BulletBody& body, float dt);
  void castWheel(Contact& c, const BulletBody& body, const btTransform& bodyFrame, GroundCast& ground);
  void computeSprungMasses(const BulletBody& body, float mass);
  void loadSuspensions(const Motion& m);
  static void spinWheel(Contact& c, const Motion& m);
  static void prepareGrip(Contact& c, Motion& m);
  void solveGrip(Motion& m);
  static void solveContact(Contact& c, Motion& m);
  void writeResults(BulletBody& body, const Motion& m);

  std::vector<Contact> contacts_;
  std::vector<float> sprung_;
  std::vector<double> scratchX_, scratchZ_;
};

}  // namespace skidpad
