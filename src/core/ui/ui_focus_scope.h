// UiFocusScope: while live, keyboard and game-pad focus stays on the widgets
// under its object (a pause menu over a level, a settings panel over a menu).
// The scope enabled last wins; when it goes, the focus goes back to the
// widget that had it before (the button that opened the panel).
#pragma once

#include "core/object/component.h"
#include "core/object/ref.h"

namespace skidpad {

class UiElement;

class UiFocusScope : public Component {
 public:
  void onEnable() override;
  void onDisable() override;

 private:
  Ref<UiElement> previousFocus_;
};

}  // namespace skidpad
