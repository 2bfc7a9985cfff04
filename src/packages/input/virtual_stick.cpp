// VirtualStick: deflection from the pointer and its look.
#include "packages/input/virtual_stick.h"

#include "core/engine/engine.h"
#include "core/registry/type_registry.h"

#include <algorithm>

namespace skidpad {

// Turns a pointer position into a deflection no longer than 1, stores it and writes it to both
// virtual axes. Press and drag share pointerDrag, while release and disabling pass zero. All of
// them go through feed, so the knob that draw places shows what the axes were last given.
void VirtualStick::feed(Vec3 d) {
  deflection_ = d;
  engine().input().setVirtualAxis(horizontalAxis, d.x);
  engine().input().setVirtualAxis(verticalAxis, d.y);
}

void VirtualStick::pointerDrag(int, Vec3 p) {
  Rect r = screenRect();
  float radius = std::max(1.0f, std::min(r.width, r.height) * 0.5f);
  // Screen y grows downwards, hence the minus. On a 200 by 200 stick, 50 pixels right of centre
  // gives (0.5, 0).
  Vec3 d{(p.x - (r.x + r.width * 0.5f)) / radius, -(p.y - (r.y + r.height * 0.5f)) / radius, 0};
  float len = d.magnitude();
  if (len > 1) d = d / len;
  // The remaining range is not rescaled: with 0.1, a length of 0.09 gives 0 but 0.11 stays 0.11.
  if (len < deadZone) d = {};
  feed(d);
}

void VirtualStick::pointerUp(int, Vec3, bool) { feed({}); }

void VirtualStick::onDisable() {
  if (deflection_ != Vec3{}) feed({});
  UiElement::onDisable();
}

void VirtualStick::draw(UiDrawList& out, const TextMetrics&) const {
  Rect r = screenRect();
  out.fillCircle(r, {1, 1, 1, 0.18f});
  float knob = std::min(r.width, r.height) * 0.4f;
  float radius = std::min(r.width, r.height) * 0.5f;
  float cx = r.x + r.width * 0.5f + deflection_.x * (radius - knob * 0.5f);
  float cy = r.y + r.height * 0.5f - deflection_.y * (radius - knob * 0.5f);
  out.fillCircle({cx - knob * 0.5f, cy - knob * 0.5f, knob, knob}, {1, 1, 1, 0.45f});
}

void VirtualStick::describe(TypeBuilder<VirtualStick>& b) {
  describeRect(b);
  b.field("horizontalAxis", &VirtualStick::horizontalAxis);
  b.field("verticalAxis", &VirtualStick::verticalAxis);
  b.field("deadZone", &VirtualStick::deadZone).range(0, 1);
}

}  // namespace skidpad
