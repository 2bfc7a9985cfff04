// UiDrawList: the frame's user interface as simple shapes — filled and
// outlined rectangles, circles, images, text and line plots — in screen pixels. The UI
// components describe themselves with these; the GUI backend only draws them.
#pragma once

#include "core/math/rgba.h"
#include "core/ui/rect.h"
#include "core/ui/text_anchor.h"

#include <string>
#include <vector>

namespace skidpad {

struct UiDrawCommand {
  enum class Kind { FillRect, OutlineRect, FillCircle, Image, Text, Plot };
  Kind kind = Kind::FillRect;
  Rect rect;  // circles fill the rect's inscribed circle
  Rgba color = Rgba::white();
  float rounding = 0;
  // Text: the string, its size and its place in `rect`; Image: the texture.
  std::string text;
  float fontSize = 14;
  TextAnchor anchor = TextAnchor::UpperLeft;
  std::string texture;
  // Plot: the values drawn left to right as a line between `plotMin` (the
  // bottom) and `plotMax` (the top), in `color`, with `text` as its title.
  std::vector<float> values;
  float plotMin = 0, plotMax = 1;
};

class UiDrawList {
 public:
  void fillRect(const Rect& r, Rgba c, float rounding = 0) { push(make(UiDrawCommand::Kind::FillRect, r, c, rounding)); }
  void outlineRect(const Rect& r, Rgba c, float rounding = 0) {
    push(make(UiDrawCommand::Kind::OutlineRect, r, c, rounding));
  }
  void fillCircle(const Rect& r, Rgba c) { push(make(UiDrawCommand::Kind::FillCircle, r, c, 0)); }
  void image(const Rect& r, std::string texture, Rgba tint) {
    UiDrawCommand cmd = make(UiDrawCommand::Kind::Image, r, tint, 0);
    cmd.texture = std::move(texture);
    push(std::move(cmd));
  }
  void text(const Rect& r, std::string text, float fontSize, Rgba c, TextAnchor anchor) {
    if (text.empty() || c.a <= 0) return;
    UiDrawCommand cmd = make(UiDrawCommand::Kind::Text, r, c, 0);
    cmd.text = std::move(text);
    cmd.fontSize = fontSize;
    cmd.anchor = anchor;
    push(std::move(cmd));
  }
  void plot(const Rect& r, std::string title, std::vector<float> values, float lo, float hi, Rgba c) {
    UiDrawCommand cmd = make(UiDrawCommand::Kind::Plot, r, c, 0);
    cmd.text = std::move(title);
    cmd.values = std::move(values);
    cmd.plotMin = lo;
    cmd.plotMax = hi;
    push(std::move(cmd));
  }
  void append(const UiDrawList& other) { commands_.insert(commands_.end(), other.commands_.begin(), other.commands_.end()); }
  void clear() { commands_.clear(); }
  const std::vector<UiDrawCommand>& commands() const { return commands_; }

 private:
  static UiDrawCommand make(UiDrawCommand::Kind kind, const Rect& r, Rgba c, float rounding) {
    UiDrawCommand cmd;
    cmd.kind = kind;
    cmd.rect = r;
    cmd.color = c;
    cmd.rounding = rounding;
    return cmd;
  }
  void push(UiDrawCommand c) { commands_.push_back(std::move(c)); }
  std::vector<UiDrawCommand> commands_;
};

}  // namespace skidpad
