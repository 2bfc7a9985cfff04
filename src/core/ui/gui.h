// Gui: the immediate-mode GUI that components call from onGui(). Each call
// draws one control for this frame and answers at once (a button returns true
// in the frame it is clicked), from the input the frame latched: the mouse,
// or the first touch on a touch screen. Coordinates are screen pixels from
// the top left. Only the drawing goes to a backend, so the logic runs headless.
#pragma once

#include "core/ui/gui_style.h"
#include "core/ui/rect.h"
#include "core/ui/ui_draw_list.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace skidpad {

class Engine;
class TextMetrics;
class UiSystem;

class Gui {
 public:
  Gui(Engine& engine, UiSystem& ui);

  // The engine's GUI.
  static Gui& of(Engine& engine);

  // The shared skin.
  GuiSkin& skin() { return skin_; }
  int screenWidth() const;
  int screenHeight() const;

  // ---- Controls at a given place -------------------------------------------
  void label(const Rect& r, std::string_view text);
  void label(const Rect& r, std::string_view text, const GuiStyle& style);
  void box(const Rect& r, std::string_view text);
  void box(const Rect& r, std::string_view text, const GuiStyle& style);
  // True in the frame the pointer is released over the button it went down on.
  bool button(const Rect& r, std::string_view text);
  bool button(const Rect& r, std::string_view text, const GuiStyle& style);
  // A line plot of `values` between `lo` and `hi`, titled `title`. It takes
  // no input, so it leaves the other controls' ids as they are.
  void plot(const Rect& r, std::string_view title, const std::vector<float>& values, float lo, float hi, Rgba color);
  // A one-line text field showing `text`; returns the text after this frame's
  // typing. A press inside focuses it, a press elsewhere takes the focus away.
  std::string textField(const Rect& r, std::string_view text);
  std::string textField(const Rect& r, std::string_view text, const GuiStyle& style);

  // ---- Automatic layout ----------------------------------------------------
  // Layout controls flow from the top left of the screen, downwards, or to the
  // right inside a horizontal group; each takes the size of its text.
  void beginHorizontal();
  void endHorizontal();
  void layoutLabel(std::string_view text);
  void layoutLabel(std::string_view text, const GuiStyle& style);
  bool layoutButton(std::string_view text);
  bool layoutButton(std::string_view text, const GuiStyle& style);
  // The rectangle the next layout control of `size` will take, and advance past it.
  Rect layoutRect(Vec2 size);

  // ---- Feeding and drawing ---------------------------------------------------
  // Characters typed on the keyboard (UTF-8; "\b" deletes one), for the focused field.
  void addTypedText(std::string_view utf8);
  // The controls drawn so far this frame.
  const UiDrawList& drawList() const { return drawList_; }
  // Rectangles of the controls drawn this frame, in call order (for tests and tools).
  const std::vector<Rect>& controlRects() const { return controlRects_; }
  bool hasFocus() const { return focused_ != 0; }
  // Ends the frame's GUI: what was drawn is dropped.
  void endFrame();

 private:
  struct Pointer {
    Vec3 position;
    bool down = false;
    bool up = false;
  };
  struct Group {
    Vec2 origin;
    Vec2 cursor;
    bool horizontal = false;
    float extent = 0;  // height of a row, width of a column
  };

  void beginFrameIfNeeded();
  uint32_t nextId();
  Pointer pointer() const;
  const TextMetrics& metrics() const;
  Vec2 contentSize(std::string_view text, const GuiStyle& style) const;
  void drawText(const Rect& r, std::string_view text, const GuiStyle& style);

  Engine& engine_;
  UiSystem& ui_;
  GuiSkin skin_ = GuiSkin::standard();
  UiDrawList drawList_;
  std::vector<Rect> controlRects_;
  std::vector<Group> groups_;
  int64_t frame_ = -1;
  uint32_t counter_ = 0;
  uint32_t hot_ = 0;      // the control the pointer went down on
  uint32_t focused_ = 0;  // the text field with keyboard focus
  bool pressConsumed_ = false;
  std::string typedPending_;
  std::string typedFrame_;
};

}  // namespace skidpad
