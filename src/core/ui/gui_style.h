// GuiStyle and GuiSkin: how immediate-mode GUI controls look. The skin is
// shared by the whole game, so a font size set on its button style applies
// to every button drawn afterwards.
#pragma once

#include "core/math/rgba.h"
#include "core/ui/text_anchor.h"

namespace skidpad {

struct GuiStyle {
  // Font size in pixels; 0 takes the skin's default.
  int fontSize = 0;
  TextAnchor alignment = TextAnchor::UpperLeft;
  Rgba textColor{0.9f, 0.9f, 0.9f, 1};
  // Space between the control's edge and its text, in pixels.
  float padding = 2;
  // Filled behind the control; fully transparent draws nothing.
  Rgba background = Rgba::clear();
};

struct GuiSkin {
  int defaultFontSize = 14;
  GuiStyle label;
  GuiStyle button;
  GuiStyle box;
  GuiStyle textField;

  // The look the game starts with.
  static GuiSkin standard();
  int sizeOf(const GuiStyle& style) const { return style.fontSize > 0 ? style.fontSize : defaultFontSize; }
};

}  // namespace skidpad
