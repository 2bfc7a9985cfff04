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
class WheelCollider;

class WheelModel {
 public:
  // Gauss-Seidel passes over a body's tyre contacts per step.
  static constexpr int kIterations = 3;

  // Casts, loads and drives the wheels of `body`, changing its velocities so
  // that the next world step carries them out.
  void step(BulletBody& body, btCollisionWorld& world, float dt);

 private:
  struct Contact {
    WheelCollider* wheel;
    btVector3 mount, up, forward, side;
    float radius, travel, extension;
    float inertia, spin;
    // Ground contact.
    bool grounded;
    btVector3 point, normal;
    Collider* collider;
    btRigidBody* ground;
    btVector3 groundVelocity;
    float load;
    // Tyre frame and effective masses at the contact.
    btVector3 arm, fDir, sDir, fAngular, sAngular;
    // Inverse mass of the body along fDir at the contact; effective masses
    // with the wheel free to turn (fMass) and sideways (sMass).
    float fChassis, fMass, sMass;
    // Give of the tyre: slip speed per unit of friction impulse.
    float fSoft, sSoft;
    float fLimit, sLimit, brakeLimit;
    // The tyre takes part in the grip solve.
    bool grips;
    // Impulses gathered by the passes.
    float fImpulse, sImpulse, brakeImpulse;
  };

  void castWheel(Contact& c, const BulletBody& body, const btTransform& bodyFrame, btCollisionWorld& world);
  void computeSprungMasses(const BulletBody& body, float mass);

  std::vector<Contact> contacts_;
  std::vector<float> sprung_;
  std::vector<double> scratchX_, scratchZ_;
};

}  // namespace skidpad
