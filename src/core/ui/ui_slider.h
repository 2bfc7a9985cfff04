// UiSlider: a horizontal bar showing a value between minValue and maxValue
// (health, loading progress). The value is kept within the range; dragging
// changes it while the slider is interactable.
#pragma once

#include "core/math/rgba.h"
#include "core/ui/ui_element.h"
#include "core/ui/ui_event.h"

namespace skidpad {

class UiSlider : public UiElement {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  Rgba backgroundColor{0.25f, 0.25f, 0.25f, 0.9f};
  Rgba fillColor{0.35f, 0.75f, 0.35f, 1};
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  // Sets the value, limited to the range (and rounded with wholeNumbers);
  // raises onValueChanged when it changes.
  void setValue(float v);
  // Where the value lies in the range, 0..1.
  float normalizedValue() const;

  void onCreate() override;
  bool interactive() const override { return interactable; }
  bool focusable() const override { return interactable; }
  // Left and right move the value by a twentieth of the range (1 for whole numbers at least).
  bool adjust(int direction) override;
  void draw(UiDrawList& out, const TextMetrics& metrics) const override;
  void pointerDown(int pointer, Vec3 position) override { pointerDrag(pointer, position); }
  void pointerDrag(int pointer, Vec3 position) override;

  static void describe(TypeBuilder<UiSlider>& b);

 private:
  float limited(float v) const;
  float value_ = 0;
};

}  // namespace skidpad
