// UiButton: a button on the screen. A press and release over it, while it is
// interactable, raises onClick; the pointer moving onto it raises
// onPointerEnter (for hover sounds).
#pragma once

#include "core/math/rgba.h"
#include "core/ui/ui_element.h"
#include "core/ui/ui_event.h"

namespace skidpad {

class UiButton : public UiElement {
 public:
  std::string text;
  int fontSize = 16;
  Rgba textColor{0.1f, 0.1f, 0.1f, 1};
  Rgba color{0.92f, 0.92f, 0.92f, 1};
  // Texture of the button face; empty for a plain rounded panel.
  std::string texture;
  bool interactable = true;
  // Whether the keyboard and game pad can focus it (HUD buttons opt out, so
  // the arrow keys keep driving).
  bool navigable = true;
  UiEvent<> onClick;
  UiEvent<> onPointerEnter;

  // Raises onClick as a click would, if the button is interactable.
  void click();
  bool hovered() const { return hovered_; }
  bool pressed() const { return pressedBy_ != kNone; }

  bool interactive() const override { return true; }
  bool focusable() const override { return interactable && navigable; }
  void submit() override { click(); }
  void draw(UiDrawList& out, const TextMetrics& metrics) const override;
  void pointerDown(int pointer, Vec3 position) override;
  void pointerUp(int pointer, Vec3 position, bool inside) override;
  void pointerEnter() override;
  void pointerExit() override { hovered_ = false; }
  void onDisable() override;

  static void describe(TypeBuilder<UiButton>& b);

 private:
  static constexpr int kNone = -1000;
  int pressedBy_ = kNone;
  bool hovered_ = false;
};

}  // namespace skidpad
