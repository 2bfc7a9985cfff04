// VirtualButton: holding a virtual button or axis, and its look.
#include "packages/input/virtual_button.h"

#include "core/engine/engine.h"
#include "core/registry/type_registry.h"
#include "core/ui/ui_system.h"

namespace skidpad {

// Turns pointer presses into a held virtual button, axis or both, leaving out either one whose
// name is empty. Pressing, releasing and disabling all go through setHeld, which also records the
// hold in held_, where other buttons on the same axis look when they are let go.
void VirtualButton::setHeld(bool on) {
  held_ = on;
  Input& in = engine().input();
  if (!button.empty()) in.setVirtualButton(button, on);
  if (axis.empty()) return;
  if (on) {
    in.setVirtualAxis(axis, axisValue);
    return;
  }
  // Another held arrow on the same axis keeps it deflected.
  float value = 0;
  // With arrows of -1 and 1 both held, letting go of the second returns the axis to -1, not 0; if
  // several remain held, the last in the list wins.
  for (UiElement* e : UiSystem::of(engine()).elements.items())
    if (auto* other = dynamic_cast<VirtualButton*>(e); other && other != this && other->held_ && other->axis == axis)
      value = other->axisValue;
  in.setVirtualAxis(axis, value);
}

void VirtualButton::pointerDown(int, Vec3) { setHeld(true); }
void VirtualButton::pointerUp(int, Vec3, bool) { setHeld(false); }

void VirtualButton::onDisable() {
  // A button disabled while pressed lets go here, so its input does not stay on.
  if (held_) setHeld(false);
  UiElement::onDisable();
}

void VirtualButton::draw(UiDrawList& out, const TextMetrics&) const {
  Rect r = screenRect();
  // A held button is drawn at twice its opacity, capped at 1: 0.3 becomes 0.6.
  Rgba c = held_ ? Rgba{color.r, color.g, color.b, std::min(1.0f, color.a * 2)} : color;
  out.fillRect(r, c, std::min(r.width, r.height) * 0.5f);
  out.text(r, text, static_cast<float>(fontSize), {1, 1, 1, 0.9f}, TextAnchor::MiddleCenter);
}

void VirtualButton::describe(TypeBuilder<VirtualButton>& b) {
  describeRect(b);
  b.field("button", &VirtualButton::button);
  b.field("axis", &VirtualButton::axis);
  b.field("axisValue", &VirtualButton::axisValue).range(-1, 1);
  b.field("text", &VirtualButton::text);
  b.field("fontSize", &VirtualButton::fontSize).range(1, 1000);
  b.field("color", &VirtualButton::color);
}

}  // namespace skidpad
