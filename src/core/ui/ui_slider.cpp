// UiSlider: the value within its range, dragging and its look.
#include "core/ui/ui_slider.h"

#include "core/registry/type_registry.h"
#include "core/ui/ui_event_codec.h"

#include <algorithm>
#include <cmath>

namespace skidpad {

// Holds a number between two bounds that may come in either order, so a bar can run from 10 down
// to 0. Drags and arrow steps work out a raw value and pass it to setValue, which limits it and
// raises onValueChanged only on a difference. onCreate limits the starting value without raising
// anything.
float UiSlider::limited(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void UiSlider::setValue(float v) {
  float next = limited(v);
  if (next == value_) return;
  value_ = next;
  onValueChanged.invoke(value_);
}

float UiSlider::normalizedValue() const {
  // Equal bounds would divide by zero; the bar shows as empty instead.
  if (maxValue == minValue) return 0;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void UiSlider::onCreate() { value_ = limited(value_); }

void UiSlider::pointerDrag(int, Vec3 p) {
  if (!interactable) return;
  Rect r = screenRect();
  // Stays at 0 or 1 when a drag leaves the bar. In a range of 0 to 200, a pointer 60 pixels into a
  // 160 pixel bar gives t = 0.375 and the value 75.
  float t = r.width > 0 ? std::clamp((p.x - r.x) / r.width, 0.0f, 1.0f) : 0;
  setValue(minValue + (maxValue - minValue) * t);
}

bool UiSlider::adjust(int direction) {
  if (!interactable) return false;
  float step = (maxValue - minValue) / 20;
  // Keeps a small range from rounding to no step: 0 to 5 gives 0.25, which rounds to 0 and is
  // raised to 1. The sign follows the range, so from 10 to 0 a right step is -1, towards maxValue.
  if (wholeNumbers) step = step < 0 ? std::min(-1.0f, std::round(step)) : std::max(1.0f, std::round(step));
  setValue(value_ + step * static_cast<float>(direction));
  return true;
}

void UiSlider::draw(UiDrawList& out, const TextMetrics&) const {
  Rect r = screenRect();
  out.fillRect(r, backgroundColor, r.height * 0.3f);
  float t = normalizedValue();
  if (t > 0) out.fillRect({r.x, r.y, r.width * t, r.height}, fillColor, r.height * 0.3f);
}

void UiSlider::describe(TypeBuilder<UiSlider>& b) {
  describeRect(b);
  b.field("minValue", &UiSlider::minValue);
  b.field("maxValue", &UiSlider::maxValue);
  b.field("wholeNumbers", &UiSlider::wholeNumbers);
  b.field("value", &UiSlider::value_);
  b.field("interactable", &UiSlider::interactable);
  b.field("backgroundColor", &UiSlider::backgroundColor);
  b.field("fillColor", &UiSlider::fillColor);
  b.field("onValueChanged", &UiSlider::onValueChanged);
}

}  // namespace skidpad
