// UiDropdown: a button showing the chosen option; a click opens the list of
// options below it and a click on one chooses it. The value is the chosen
// index, kept within the options; a change raises onValueChanged.
#pragma once

#include "core/math/rgba.h"
#include "core/ui/ui_element.h"
#include "core/ui/ui_event.h"

#include <vector>

namespace skidpad {

class UiDropdown : public UiElement {
 public:
  std::vector<std::string> options;
  int fontSize = 16;
  bool interactable = true;
  UiEvent<int> onValueChanged;

  int value() const { return value_; }
  // Sets the chosen index, limited to the options; raises onValueChanged
  // when it changes.
  void setValue(int v);
  bool expanded() const { return expanded_; }
  // Rectangle of option `i` in the open list.
  Rect optionRect(int i) const;

  void onCreate() override;
  bool interactive() const override { return interactable; }
  bool focusable() const override { return interactable; }
  // Enter opens or closes the list; left and right choose the option before or after.
  void submit() override;
  bool adjust(int direction) override;
  bool hitTest(Vec3 p) const override;
  void draw(UiDrawList& out, const TextMetrics& metrics) const override;
  void pointerUp(int pointer, Vec3 position, bool inside) override;
  void pointerDownElsewhere() override { expanded_ = false; }
  void onDisable() override;

  static void describe(TypeBuilder<UiDropdown>& b);

 private:
  int limited(int v) const;
  int value_ = 0;
  bool expanded_ = false;
};

}  // namespace skidpad
