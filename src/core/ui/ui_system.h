// UiSystem: the engine's user interface — the retained widgets on screen, the
// immediate-mode GUI, the text metrics and the pointer routing. After the GUI
// hooks of a frame it sends the frame's pointer and touch input to the
// widgets (so a click runs its bound operation in that frame), then the
// presentation draws drawList(). Nothing here needs a window.
#pragma once

#include "core/engine/engine_module.h"
#include "core/object/ref.h"
#include "core/render/component_list.h"
#include "core/ui/gui.h"
#include "core/ui/screen_overlay.h"
#include "core/ui/text_metrics.h"
#include "core/ui/ui_draw_list.h"
#include "core/ui/ui_element.h"

#include <map>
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
  void endFrame() override { gui_.endFrame(); }

 private:
  void routePointer(int id, Vec3 position, bool down, bool held, bool up);
  void routeToOverlay();

  Engine& engine_;
  Gui gui_;
  std::unique_ptr<TextMetrics> metrics_;
  std::map<int, Ref<UiElement>> pressed_;
  Ref<UiElement> hovered_;
  std::weak_ptr<ScreenOverlay> overlay_;
};

}  // namespace skidpad
