// Light: the scene's sun, a directional light shining along its object's
// forward axis, with the ambient light that fills the shadows.
#pragma once

#include "core/math/rgba.h"
#include "core/object/component.h"

namespace skidpad {

class Light : public Component {
 public:
  Rgba color{1, 0.96f, 0.88f, 1};
  float intensity = 1;
  bool shadows = true;
  Rgba ambientColor{0.38f, 0.42f, 0.50f, 1};

  // The first enabled light, or nullptr.
  static Light* sun(Engine& engine);

  void onEnable() override;
  void onDisable() override;

  static void describe(TypeBuilder<Light>& b);
};

}  // namespace skidpad
