// NetworkTransform: keeps an object's pose the same on every peer. The peer
// that drives the object (the owner's client, or the host for its own player)
// sends the pose; the server passes it on; every other copy plays the poses
// back `interpolationDelay` seconds late, blending between the two around
// that time, so motion looks smooth although poses come 20 times a second.
// Poses that come less often (a far player's) are played back later, one and
// a half of their interval behind, so there is always a pair to blend.
// Copies that this peer does not drive have their rigid body made kinematic,
// their colliders switched off, and the listed components disabled and objects
// deactivated (the car's controller, its camera rigs), so local input never
// moves another's car and a copy never pushes the local one; a server's copies
// also drop the effects listed for them.
#pragma once

#include "core/math/quat.h"
#include "core/math/vec3.h"
#include "core/net/pose_codec.h"
#include "core/object/component.h"
#include "core/object/ref.h"

#include <deque>
#include <string>
#include <vector>

namespace skidpad {

class Object;


class NetworkTransform final : public Component {
 public:
  // How long behind the newest pose a copy is shown, seconds.
  float interpolationDelay = 0.1f;
  // Component types (on this object and its children) disabled on copies
  // not driven here.
  std::vector<std::string> remoteDisable;
  // More types disabled on the server's copies of other peers' objects
  // (effects that only a player looking at the car needs).
  std::vector<std::string> serverDisable;
  // Objects deactivated on copies not driven here.
  std::vector<Ref<Object>> remoteInactive;

  void onCreate() override;
  void onFrame() override;

  // Whether this peer drives the object and sends its pose.
  bool drivenHere() const;
  // A pose received at `time` (seconds of unscaled run time).
  void addSnapshot(double time, Vec3 position, Quat rotation);
  // The pose to pass on: the object's own where it is driven here, else the
  // newest one received.
  Pose latestPose() const;
  // Whether a pose came in since the last call.
  bool takeFreshPose();

  static void describe(TypeBuilder<NetworkTransform>& b);

 private:
  struct Snapshot {
    double time;
    Vec3 position;
    Quat rotation;
  };
  std::deque<Snapshot> snapshots_;
  bool fresh_ = false;
  // Smoothed time between received poses.
  double interval_ = 0;
};

}  // namespace skidpad
