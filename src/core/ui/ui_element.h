// UiElement: the base of the retained UI widgets that scene files place on the
// screen. Its rectangle is in pixels: (x, y) is the offset of its top left
// corner from the screen point named by `anchor` ("upperLeft" is the screen's
// top left, "lowerRight" its bottom right, "middleCenter" its centre), and it
// extends `width` to the right and `height` down. The UI system sends pointer
// events to the topmost interactive element under the pointer.
#pragma once

#include "core/object/component.h"
#include "core/ui/rect.h"
#include "core/ui/ui_draw_list.h"

#include <string>

namespace skidpad {

class TextMetrics;

class UiElement : public Component {
 public:
  float x = 0;
  float y = 0;
  float width = 160;
  float height = 30;
  std::string anchor = "upperLeft";

  // The rectangle on the engine's screen.
  Rect screenRect() const;
  // Whether a screen point lies on the element.
  virtual bool hitTest(Vec3 screenPoint) const { return screenRect().contains(screenPoint); }
  // Elements that take pointer events.
  virtual bool interactive() const { return false; }
  virtual void draw(UiDrawList& out, const TextMetrics& metrics) const = 0;

  // Pointer events; `pointer` is -1 for the mouse, else a touch id.
  virtual void pointerDown(int pointer, Vec3 position) {}
  virtual void pointerDrag(int pointer, Vec3 position) {}
  virtual void pointerUp(int pointer, Vec3 position, bool inside) {}
  virtual void pointerEnter() {}
  virtual void pointerExit() {}
  // A press somewhere else on the screen (an open dropdown closes).
  virtual void pointerDownElsewhere() {}

  // Keyboard and game-pad focus (see UiSystem): whether arrows and the d-pad
  // may move onto it, what Enter or A does to it, and whether it takes left
  // or right itself (-1 or +1; a slider moves its value) instead of moving on.
  virtual bool focusable() const { return false; }
  virtual void submit() {}
  virtual bool adjust(int direction) { return false; }

  void onEnable() override;
  void onDisable() override;

 protected:
  template <class T>
  static void describeRect(TypeBuilder<T>& b) {
    b.field("x", static_cast<float T::*>(&T::x));
    b.field("y", static_cast<float T::*>(&T::y));
    b.field("width", static_cast<float T::*>(&T::width)).range(0);
    b.field("height", static_cast<float T::*>(&T::height)).range(0);
    b.field("anchor", static_cast<std::string T::*>(&T::anchor));
  }
};

}  // namespace skidpad
