// CameraCabin: the look-around view from the driver's seat. The pointer turns
// the parent pivot left and right and this object up and down, both within
// limits and smoothed; the main camera then takes this object's world pose.
#pragma once

#include "core/object/component.h"
#include "core/render/vec2.h"

namespace skidpad {

class CameraCabin final : public Component {
 public:
  float sensiticity = 1.0f;
  float smoothing = 3.0f;
  float maxY = 15.0f;
  float maxX = 60.0f;
  float minY = -5.0f;
  float minX = -60.0f;

  void onFrame() override;

  static void describe(TypeBuilder<CameraCabin>& b);

 private:
  Vec2 mouseLook;
  Vec2 smoothV;
};

}  // namespace skidpad
