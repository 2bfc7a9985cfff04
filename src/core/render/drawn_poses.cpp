// Drawn poses: the frame's body shifts, and poses carried along by them.
#include "core/render/drawn_poses.h"

#include "core/engine/engine.h"
#include "core/object/object.h"
#include "core/physics/physics_world.h"
#include "core/physics/rigidbody.h"
#include "core/render/camera.h"

namespace skidpad {

// Call this before pose() and cameraPose() in each frame, as both read the shifts gathered here.
// Without a physics module the list stays empty and things are drawn at their simulated poses.
void DrawnPoses::begin(Engine& engine) {
  bodies_.clear();
  shifts_.clear();
  PhysicsWorld* world = PhysicsWorld::of(engine);
  if (!world) return;
  world->interpolatedBodies(bodies_);
  const float blend = engine.clock().physicsBlend;
  for (const Rigidbody* b : bodies_) {
    Shift s{&b->transform(), {}, {}, {}, {}};
    // A body that yields no drawn pose gets no shift, so the search in carrierOf() passes over it
    // to its parents.
    if (!b->drawnPose(blend, s.drawnPosition, s.drawnRotation)) continue;
    s.simulatedPosition = s.body->position();
    s.simulatedRotation = s.body->rotation();
    shifts_.push_back(s);
  }
}

const DrawnPoses::Shift* DrawnPoses::shiftOf(const Transform& body) const {
  for (const Shift& s : shifts_)
    if (s.body == &body) return &s;
  return nullptr;
}

// Starts at `t` itself and stops at the nearest shifted body, so at most one shift is ever
// applied.
const DrawnPoses::Shift* DrawnPoses::carrierOf(const Transform& t) const {
  for (const Transform* at = &t; at; at = at->parent())
    if (const Shift* s = shiftOf(*at)) return s;
  return nullptr;
}

void DrawnPoses::apply(const Shift& s, bool rigid, Vec3& position, Quat& rotation) {
  if (!rigid) {
    position += s.drawnPosition - s.simulatedPosition;
    return;
  }
  const Quat turn = s.drawnRotation * s.simulatedRotation.inverse();
  // Swings the offset from the body around with it. With no turn, a body simulated at x 10 and
  // drawn at 9.5 takes a part at 11 to 10.5.
  position = s.drawnPosition + turn * (position - s.simulatedPosition);
  rotation = turn * rotation;
}

void DrawnPoses::pose(const Transform& t, Vec3& position, Quat& rotation) const {
  position = t.position();
  rotation = t.rotation();
  if (shifts_.empty()) return;
  if (const Shift* s = carrierOf(t)) apply(*s, true, position, rotation);
}

void DrawnPoses::cameraPose(const Camera& camera, Vec3& position, Quat& rotation) const {
  const Transform& t = camera.transform();
  position = t.position();
  rotation = t.rotation();
  if (shifts_.empty()) return;
  // Stays true when no rig named a body this frame, so a camera parented to a body moves and turns
  // with it.
  bool rigid = true;
  const Transform* placedFrom = camera.placedFromBody(rigid);
  // A named body without a shift leaves the camera at its own pose; the parents are not tried
  // instead.
  const Shift* s = placedFrom ? shiftOf(*placedFrom) : carrierOf(t);
  if (s) apply(*s, rigid, position, rotation);
}

}  // namespace skidpad
