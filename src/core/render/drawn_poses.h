// DrawnPoses: where one frame draws things. Physics steps at a fixed rate and
// frames come at any other, so a rigid body with interpolation is drawn
// between its last two physics states by how far the frame has run past the
// last step; what it carries is drawn moved with it, and so is a camera that
// rides on it or that its rig placed from it this frame. Only the drawing
// moves: transforms keep the simulated poses.
#pragma once

#include "core/math/quat.h"
#include "core/math/vec3.h"

#include <vector>

namespace skidpad {

class Camera;
class Engine;
class Rigidbody;
class Transform;

class DrawnPoses {
 public:
  // Takes the frame's interpolated bodies from the engine's physics module.
  void begin(Engine& engine);
  // The pose to draw `t` with.
  void pose(const Transform& t, Vec3& position, Quat& rotation) const;
  // The pose to draw the view from.
  void cameraPose(const Camera& camera, Vec3& position, Quat& rotation) const;

 private:
  // A body drawn away from its simulated pose.
  struct Shift {
    const Transform* body;
    Vec3 simulatedPosition, drawnPosition;
    Quat simulatedRotation, drawnRotation;
  };
  const Shift* shiftOf(const Transform& body) const;
  const Shift* carrierOf(const Transform& t) const;
  static void apply(const Shift& s, bool rigid, Vec3& position, Quat& rotation);

  std::vector<const Rigidbody*> bodies_;
  std::vector<Shift> shifts_;
};

}  // namespace skidpad
