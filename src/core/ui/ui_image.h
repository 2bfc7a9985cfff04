// UiImage: a picture or plain colour panel on the screen (a lock symbol, a
// pause button's face). It is drawn while the component is enabled.
#pragma once

#include "core/math/rgba.h"
#include "core/ui/ui_element.h"

namespace skidpad {

class UiImage : public UiElement {
 public:
  // Texture asset path or built-in texture name; empty draws a plain colour.
  std::string texture;
  Rgba color = Rgba::white();

  void draw(UiDrawList& out, const TextMetrics& metrics) const override;

  static void describe(TypeBuilder<UiImage>& b);
};

}  // namespace skidpad
