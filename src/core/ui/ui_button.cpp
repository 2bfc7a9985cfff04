// UiButton: press, release and hover handling, and its look.
#include "core/ui/ui_button.h"

#include "core/registry/type_registry.h"
#include "core/ui/ui_event_codec.h"

namespace skidpad {

namespace {
// Turns presses and submits into onClick and derives the look from the same state. pointerDown
// records which pointer pressed; only that pointer's release ends the press, and if it is still
// inside it goes through click(), as submit() does. interactable is tested at the press and again
// in click(), so a button switched off in between stays silent.
Rgba tint(Rgba c, float k, float alpha = 1) { return {c.r * k, c.g * k, c.b * k, c.a * alpha}; }
}  // namespace

void UiButton::click() {
  if (interactable && isActiveAndEnabled()) onClick.invoke();
}

void UiButton::draw(UiDrawList& out, const TextMetrics&) const {
  Rect r = screenRect();
  // Disabled wins over pressed and pressed over hovered, so a held button keeps its darker face
  // under the pointer.
  Rgba face = !interactable ? tint(color, 0.78f, 0.5f) : pressed() ? tint(color, 0.78f) : hovered_ ? tint(color, 0.96f) : color;
  if (texture.empty())
    out.fillRect(r, face, 5);
  else
    out.image(r, texture, face);
  out.text(r, text, static_cast<float>(fontSize), interactable ? textColor : tint(textColor, 1, 0.5f),
           TextAnchor::MiddleCenter);
}

void UiButton::pointerDown(int pointer, Vec3) {
  if (interactable) pressedBy_ = pointer;
}

void UiButton::pointerUp(int pointer, Vec3, bool inside) {
  if (pressedBy_ != pointer) return;
  // Cleared before click() so that listeners find pressed() false, and so that a release outside
  // still ends the press.
  pressedBy_ = kNone;
  if (inside) click();
}

void UiButton::pointerEnter() {
  hovered_ = true;
  onPointerEnter.invoke();
}

void UiButton::onDisable() {
  // The UI system forgets a disabled element, so no release or exit would follow to reset these.
  pressedBy_ = kNone;
  hovered_ = false;
  UiElement::onDisable();
}

void UiButton::describe(TypeBuilder<UiButton>& b) {
  describeRect(b);
  b.field("text", &UiButton::text);
  b.field("fontSize", &UiButton::fontSize).range(1, 1000);
  b.field("textColor", &UiButton::textColor);
  b.field("color", &UiButton::color);
  b.field("texture", &UiButton::texture);
  b.field("interactable", &UiButton::interactable);
  b.field("navigable", &UiButton::navigable);
  b.field("onClick", &UiButton::onClick);
  b.field("onPointerEnter", &UiButton::onPointerEnter);
}

}  // namespace skidpad
