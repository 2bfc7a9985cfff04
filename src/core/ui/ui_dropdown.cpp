// UiDropdown: choosing an option, the open list and its look.
#include "core/ui/ui_dropdown.h"

#include "core/registry/type_registry.h"
#include "core/ui/ui_event_codec.h"

#include <algorithm>

namespace skidpad {

// Keeps a chosen index and an open flag, and turns clicks, Enter and left or right into changes of
// them. While the list is open, hitTest also covers the option rows, so presses on them are routed
// here and pointerUp tells the button from a row by position. Choices go through setValue, which
// limits the index and raises onValueChanged only on a difference; onCreate limits the starting
// index without raising it.
int UiDropdown::limited(int v) const {
  // Without options the upper bound would be -1, below the lower one, which std::clamp does not
  // allow.
  if (options.empty()) return 0;
  return std::clamp(v, 0, static_cast<int>(options.size()) - 1);
}

void UiDropdown::setValue(int v) {
  int next = limited(v);
  if (next == value_) return;
  value_ = next;
  onValueChanged.invoke(value_);
}

void UiDropdown::onCreate() { value_ = limited(value_); }

Rect UiDropdown::optionRect(int i) const {
  Rect r = screenRect();
  // Rows are as tall as the button and stack down from its bottom edge: at y 100 and height 30,
  // row 0 starts at 130 and row 2 at 190.
  return {r.x, r.bottom() + static_cast<float>(i) * r.height, r.width, r.height};
}

bool UiDropdown::hitTest(Vec3 p) const {
  if (screenRect().contains(p)) return true;
  if (!expanded_) return false;
  for (int i = 0; i < static_cast<int>(options.size()); ++i)
    if (optionRect(i).contains(p)) return true;
  return false;
}

void UiDropdown::pointerUp(int, Vec3 p, bool inside) {
  if (!inside || !interactable) return;
  if (screenRect().contains(p)) {
    expanded_ = !expanded_;
    return;
  }
  for (int i = 0; i < static_cast<int>(options.size()); ++i)
    if (expanded_ && optionRect(i).contains(p)) {
      // Closed before setValue so that listeners find expanded() false. Picking the current option
      // closes the list without an event.
      expanded_ = false;
      setValue(i);
      return;
    }
}

void UiDropdown::submit() {
  if (interactable) expanded_ = !expanded_;
}

bool UiDropdown::adjust(int direction) {
  if (!interactable) return false;
  // A step past either end is limited back to the same index and raises nothing, yet the key still
  // counts as used and the focus stays here.
  setValue(value_ + direction);
  return true;
}

void UiDropdown::onDisable() {
  // Otherwise the list would still be open when the widget is enabled again.
  expanded_ = false;
  UiElement::onDisable();
}

void UiDropdown::draw(UiDrawList& out, const TextMetrics&) const {
  Rect r = screenRect();
  Rgba face{0.92f, 0.92f, 0.92f, interactable ? 1.0f : 0.5f};
  Rgba ink{0.1f, 0.1f, 0.1f, 1};
  out.fillRect(r, face, 4);
  std::string shown = options.empty() ? std::string() : options[static_cast<std::size_t>(value_)];
  out.text({r.x + 8, r.y, r.width - 28, r.height}, shown, static_cast<float>(fontSize), ink, TextAnchor::MiddleLeft);
  out.text({r.right() - 22, r.y, 16, r.height}, expanded_ ? "^" : "v", static_cast<float>(fontSize), ink,
           TextAnchor::MiddleCenter);
  if (!expanded_) return;
  for (int i = 0; i < static_cast<int>(options.size()); ++i) {
    Rect o = optionRect(i);
    out.fillRect(o, i == value_ ? Rgba{0.75f, 0.85f, 1, 1} : Rgba::white());
    out.text({o.x + 8, o.y, o.width - 8, o.height}, options[static_cast<std::size_t>(i)], static_cast<float>(fontSize), ink,
             TextAnchor::MiddleLeft);
  }
}

void UiDropdown::describe(TypeBuilder<UiDropdown>& b) {
  describeRect(b);
  b.field("options", &UiDropdown::options);
  b.field("value", &UiDropdown::value_);
  b.field("fontSize", &UiDropdown::fontSize).range(1, 1000);
  b.field("interactable", &UiDropdown::interactable);
  b.field("onValueChanged", &UiDropdown::onValueChanged);
}

}  // namespace skidpad
