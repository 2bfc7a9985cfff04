// Collider: the base of every collision shape attached to a scene object. A
// collider moves with the nearest rigid body on its object or an ancestor, or
// stands still when there is none. Trigger colliders do not collide; they
// report what enters and leaves them.
#pragma once

#include "core/object/component.h"

#include <cstdint>
#include <string>

namespace skidpad {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool on);
  // Surface friction coefficient and restitution, 0 and up.
  float friction() const { return friction_; }
  void setFriction(float f);
  float bounciness() const { return bounciness_; }
  void setBounciness(float b);

  // The rigid body this collider moves with: the first on its object or its
  // nearest ancestor that has one, or nullptr for a static collider.
  Rigidbody* attachedRigidbody() const;

  // An empty string when the settings are usable, else what is wrong with them.
  // A single number's limits are its field's registered range (describe), checked
  // at load; this checks only what a range cannot say.
  virtual std::string checkSettings() const { return {}; }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // Links kept by the physics module.
  // Order of attachment to the world; orders trigger reports deterministically.
  uint64_t physicsSerial() const { return serial_; }
  void setPhysicsSerial(uint64_t s) { serial_ = s; }
  // The module is going away: forget it without calling it.
  void worldClosed() { world_ = nullptr; }

 protected:
  // Tells the physics module that the shape or its settings changed.
  void shapeChanged();

  // The fields every collider type shares, for the types' describe().
  template <class T>
  static void describeCommon(TypeBuilder<T>& b) {
    b.field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger_));
    b.field("friction", static_cast<float T::*>(&Collider::friction_)).range(0.0);
    b.field("bounciness", static_cast<float T::*>(&Collider::bounciness_)).range(0.0, 1.0);
  }

 private:
  void leaveWorld();

  bool isTrigger_ = false;
  float friction_ = 0.6f;
  float bounciness_ = 0;
  PhysicsWorld* world_ = nullptr;
  uint64_t serial_ = 0;
};

}  // namespace skidpad
