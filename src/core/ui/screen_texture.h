// ScreenTexture: a texture drawn flat on the screen with a hit test on its
// pixel rectangle (the on-screen pedals of the pedal car). Components test
// touches against it themselves, so it takes no pointer events.
#pragma once

#include "core/math/rgba.h"
#include "core/ui/ui_element.h"

namespace skidpad {

class ScreenTexture : public UiElement {
 public:
  std::string texture;
  Rgba color{1, 1, 1, 0.8f};

  void draw(UiDrawList& out, const TextMetrics& metrics) const override;

  static void describe(TypeBuilder<ScreenTexture>& b);
};

}  // namespace skidpad
