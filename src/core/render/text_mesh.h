// TextMesh: a text label standing in the 3D scene (a player's name above the
// car). The text lies in the object's x-y plane and reads from the front,
// that is, by a viewer looking along the object's forward axis.
#pragma once

#include "core/math/rgba.h"
#include "core/object/component.h"

#include <string>

namespace skidpad {

class TextMesh : public Component {
 public:
  std::string text;
  // Height of one line in metres.
  float characterSize = 0.25f;
  Rgba color = Rgba::white();
  // Where the object's origin sits on the text: "middleCenter", "upperLeft", ...
  std::string anchor = "middleCenter";

  void onEnable() override;
  void onDisable() override;

  static void describe(TypeBuilder<TextMesh>& b);
};

}  // namespace skidpad
