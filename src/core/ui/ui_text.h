// UiText: a text on the screen (pick-up count, time left, win text).
#pragma once

#include "core/math/rgba.h"
#include "core/ui/ui_element.h"

namespace skidpad {

class UiText : public UiElement {
 public:
  std::string text;
  int fontSize = 14;
  Rgba color{0.2f, 0.2f, 0.2f, 1};
  std::string alignment = "upperLeft";

  void draw(UiDrawList& out, const TextMetrics& metrics) const override;

  static void describe(TypeBuilder<UiText>& b);
};

}  // namespace skidpad
