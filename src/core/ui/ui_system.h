// UiSystem: the engine's user interface — the retained widgets on screen, the
// immediate-mode GUI, the text metrics and the pointer routing. After the GUI
// hooks of a frame it sends the frame's pointer and touch input to the
// widgets (so a click runs its bound operation in that frame), then the
// presentation draws drawList(). Nothing here needs a window.
//
// Keyboard and game pad: every menu works without a pointer. The arrow keys,
// the d-pad and the stick move the focus to the nearest focusable widget in
// that direction (a focused slider or dropdown takes left and right itself),
// Enter, keypad Enter and the pad's A submit it, and the focused widget is
// drawn with a ring. A menu starts on the widget nearest the top left corner;
// the pointer moving onto a widget focuses it too.
#pragma once

#include "core/engine/engine_module.h"
#include "core/object/ref.h"
#include "core/render/component_list.h"
#include "core/ui/gui.h"
#include "core/ui/screen_overlay.h"
#include "core/ui/text_metrics.h"
#include "core/ui/ui_draw_list.h"
#include "core/ui/ui_element.h"
#include "core/ui/ui_focus_scope.h"

#include <map>
#include <vector>
#include <memory>

namespace skidpad {

class Engine;

class UiSystem : public EngineModule {
 public:
  explicit UiSystem(Engine& engine);

  // The engine's UI system, made on first use.
  static UiSystem& of(Engine& engine);

  Gui& gui() { return gui_; }
  const TextMetrics& metrics() const { return *metrics_; }
  void setMetrics(std::unique_ptr<TextMetrics> metrics);

  // Enabled widgets, in the order they were enabled (later ones on top).
  ComponentList<UiElement> elements;
  void elementDisabled(UiElement* e);

  // Focus scopes, in the order they were enabled; the last one holds the focus.
  ComponentList<UiFocusScope> scopes;
  // The widget the keyboard and game pad act on, or nullptr.
  UiElement* focused() const { return focused_.get(); }
  void setFocus(UiElement* e) { focused_ = Ref<UiElement>(e); }
  // The widgets focus can move to now: the focusable widgets under the last
  // live focus scope, or every focusable widget when no scope is live.
  std::vector<UiElement*> focusCandidates() const;
  // Keeps this frame's arrows and Enter from moving or submitting the focus
  // (a settings screen waiting for a key to bind).
  void holdNavigation() { navigationHeld_ = true; }

  // The topmost interactive widget under a screen point, or nullptr.
  UiElement* elementAt(Vec3 screenPoint) const;
  // The frame's interface: the widgets, the immediate-mode GUI over them, and
  // the overlay over both while it covers the screen.
  UiDrawList drawList() const;

  // The one overlay; it is dropped when its owner lets it go.
  void setOverlay(std::weak_ptr<ScreenOverlay> overlay) { overlay_ = std::move(overlay); }
  // The overlay covers the screen and takes the pointer.
  bool pointerCaptured() const;

  void render() override;
  void endFrame() override {
    gui_.endFrame();
    navigationHeld_ = false;
  }

 private:
  void routePointer(int id, Vec3 position, bool down, bool held, bool up);
  // Arrows, d-pad and stick move the focus; Enter or A submits it.
  void navigate();
  void moveFocus(const std::vector<UiElement*>& candidates, Vec3 direction);
  void routeToOverlay();

  Engine& engine_;
  Gui gui_;
  std::unique_ptr<TextMetrics> metrics_;
  std::map<int, Ref<UiElement>> pressed_;
  Ref<UiElement> hovered_;
  Ref<UiElement> focused_;
  Vec3 stickWas_;
  Vec3 pointerWas_;
  bool navigationHeld_ = false;
  std::weak_ptr<ScreenOverlay> overlay_;
};

}  // namespace skidpad
