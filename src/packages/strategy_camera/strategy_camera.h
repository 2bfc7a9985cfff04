// StrategyCamera: a top-down camera for yards and maps. It looks down at a
// focus point on the ground from a set pitch, heading and distance, and moves
// its own object there each frame.
//
// Controls: drag with the left mouse button or one finger to pan (the ground
// under the pointer stays under it); drag with the right mouse button, or
// twist two fingers, to turn; scroll or pinch to zoom; the device axes
// "Horizontal" and "Vertical" pan (when keyPanning), Q and E turn, Z and X
// zoom in and out. The focus stays inside the bounds and the distance within
// its limits. While a follow target is set the focus glides to the target
// and panning is off; turning and zooming still work.
#pragma once

#include "core/math.h"
#include "core/object/component.h"
#include "core/object/ref.h"

#include <vector>

namespace skidpad {

class StrategyCamera final : public Component {
 public:
  // Ground point looked at (y is kept), heading about y and pitch down, degrees.
  Vec3 focus;
  float yaw = 0;
  float pitch = 55;
  float distance = 40;
  float minDistance = 8;
  float maxDistance = 120;
  float minPitch = 30;
  float maxPitch = 85;
  // The focus stays within these x and z limits.
  Vec3 boundsMin{-100, 0, -100};
  Vec3 boundsMax{100, 0, 100};
  // Degrees of turn per pixel of drag, and per second for Q and E.
  float dragTurnSpeed = 0.3f;
  float keyTurnSpeed = 90;
  // Share of the distance per scroll notch (and per second for Z and X).
  float zoomStep = 0.1f;
  // Metres per second of key panning at a distance of 40 m (it scales with the distance).
  float keyPanSpeed = 30;
  bool keyPanning = true;
  // Rate (per second) at which the focus closes in on the follow target.
  float followRate = 4;

  // The object followed, or none.
  Transform* followTarget() const { return follow_.get(); }
  void setFollowTarget(Transform* target);
  void clearFollowTarget() { follow_ = {}; }

  void beforeFirstFrame() override;
  void onFrame() override;
  static void describe(TypeBuilder<StrategyCamera>& b);

 private:
  struct Finger {
    int id;
    Vec3 position;
  };

  void readPointer();
  void readTouches();
  void readKeys(float dt);
  // Moves the focus so that the ground follows a drag of `pixels` on the screen.
  void panByPixels(float dx, float dy);
  void panBy(float right, float forward);
  void zoomBy(float factor);
  void place();

  Ref<Transform> follow_;
  Vec3 lastPointer_;
  std::vector<Finger> fingers_;
};

}  // namespace skidpad
