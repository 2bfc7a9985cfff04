// Immediate-mode GUI controls, their input handling and layout.
#include "core/ui/gui.h"

#include "core/engine/engine.h"
#include "core/render/screen.h"
#include "core/ui/text_metrics.h"
#include "core/ui/ui_system.h"

#include <algorithm>

namespace skidpad {

namespace {
// Draws controls and settles their input in the same call, keeping no object per control. The
// first call in a frame drops the old drawing, restarts the ids and latches typed text. Ids come
// from call order, and the pressed button and focused field are remembered by id across frames, so
// the same controls must be called in the same order while a press or focus lasts. Layout calls
// work out a rectangle from the text size and a stack of groups, then go through the plain
// controls.
constexpr float kMargin = 4;
const Rgba kBoxColor{0.1f, 0.1f, 0.12f, 0.6f};
const Rgba kButtonColor{0.24f, 0.26f, 0.3f, 0.85f};
const Rgba kButtonHover{0.34f, 0.37f, 0.43f, 0.9f};
const Rgba kButtonActive{0.16f, 0.17f, 0.2f, 0.95f};
const Rgba kFieldColor{0.05f, 0.05f, 0.06f, 0.85f};
const Rgba kFocusOutline{0.45f, 0.65f, 1.0f, 1};
}  // namespace

// Font sizes stay 0 here, so each style follows defaultFontSize until it is given its own.
GuiSkin GuiSkin::standard() {
  GuiSkin s;
  s.label.padding = 2;
  s.button.alignment = TextAnchor::MiddleCenter;
  s.button.padding = 6;
  s.button.textColor = {0.95f, 0.95f, 0.95f, 1};
  s.box.alignment = TextAnchor::UpperCenter;
  s.box.padding = 4;
  s.textField.alignment = TextAnchor::MiddleLeft;
  s.textField.padding = 4;
  s.textField.textColor = Rgba::white();
  return s;
}

Gui::Gui(Engine& engine, UiSystem& ui) : engine_(engine), ui_(ui) {}

Gui& Gui::of(Engine& engine) { return UiSystem::of(engine).gui(); }

int Gui::screenWidth() const { return Screen::of(engine_).width; }
int Gui::screenHeight() const { return Screen::of(engine_).height; }

const TextMetrics& Gui::metrics() const { return ui_.metrics(); }

void Gui::beginFrameIfNeeded() {
  int64_t frame = engine_.clock().frameCount;
  // Later calls in the same frame return here, so drawing and ids accumulate until the frame
  // number changes or endFrame() resets frame_.
  if (frame == frame_) return;
  frame_ = frame;
  counter_ = 0;
  pressConsumed_ = false;
  drawList_.clear();
  controlRects_.clear();
  groups_.clear();
  typedFrame_ = std::move(typedPending_) + engine_.input().takeTypedText();
  // A moved-from string has unspecified contents, so it is cleared before more text is appended.
  typedPending_.clear();
  // A press on no control of this frame's GUI drops the focus (see textField).
  Pointer p = pointer();
  // A new press forgets the button held before, whose release goes unseen if it is not drawn in
  // that frame.
  if (p.down) hot_ = 0;
}

// The first id is 1, because 0 means no control in hot_ and focused_.
uint32_t Gui::nextId() { return ++counter_; }

Gui::Pointer Gui::pointer() const {
  const Input& in = engine_.input();
  Pointer p;
  if (ui_.pointerCaptured()) {
    p.position = {-1e6f, -1e6f, 0};  // under the overlay: nowhere, never pressed
    return p;
  }
  // While a touch exists the mouse is not read, and fingers after the first are ignored.
  if (!in.touches().empty()) {
    const Touch& t = in.touches().front();
    p.position = t.position;
    p.down = t.phase == TouchPhase::Began;
    p.up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    return p;
  }
  p.position = in.pointerPosition();
  p.down = in.getMouseButtonDown(0);
  p.up = in.getMouseButtonUp(0);
  return p;
}

Vec2 Gui::contentSize(std::string_view text, const GuiStyle& style) const {
  Vec2 t = metrics().measure(text, static_cast<float>(skin_.sizeOf(style)));
  float lh = metrics().lineHeight(static_cast<float>(skin_.sizeOf(style)));
  // At least one line height is used, so a control with empty text does not collapse to its
  // padding.
  return {t.x + 2 * style.padding, std::max(t.y, lh) + 2 * style.padding};
}

void Gui::drawText(const Rect& r, std::string_view text, const GuiStyle& style) {
  Rect inner{r.x + style.padding, r.y + style.padding, r.width - 2 * style.padding, r.height - 2 * style.padding};
  drawList_.text(inner, std::string(text), static_cast<float>(skin_.sizeOf(style)), style.textColor, style.alignment);
}

void Gui::label(const Rect& r, std::string_view text) { label(r, text, skin_.label); }

void Gui::label(const Rect& r, std::string_view text, const GuiStyle& style) {
  beginFrameIfNeeded();
  nextId();
  controlRects_.push_back(r);
  if (style.background.a > 0) drawList_.fillRect(r, style.background);
  drawText(r, text, style);
}

void Gui::box(const Rect& r, std::string_view text) { box(r, text, skin_.box); }

void Gui::box(const Rect& r, std::string_view text, const GuiStyle& style) {
  beginFrameIfNeeded();
  nextId();
  controlRects_.push_back(r);
  drawList_.fillRect(r, style.background.a > 0 ? style.background : kBoxColor, 3);
  drawText(r, text, style);
}

void Gui::plot(const Rect& r, std::string_view title, const std::vector<float>& values, float lo, float hi,
               Rgba color) {
  beginFrameIfNeeded();
  drawList_.plot(r, std::string(title), values, lo, hi, color);
}

bool Gui::button(const Rect& r, std::string_view text) { return button(r, text, skin_.button); }

bool Gui::button(const Rect& r, std::string_view text, const GuiStyle& style) {
  beginFrameIfNeeded();
  uint32_t id = nextId();
  controlRects_.push_back(r);
  Pointer p = pointer();
  bool inside = r.contains(p.position);
  bool clicked = false;
  // The first button or field called under the pointer takes the press, even if a later one is
  // drawn over it.
  if (p.down && inside && !pressConsumed_) {
    hot_ = id;
    pressConsumed_ = true;
  }
  // A release off the button ends the press without a click. As the press is handled first, a
  // press and release within one frame still click.
  if (p.up && hot_ == id) {
    clicked = inside;
    hot_ = 0;
  }
  Rgba fill = hot_ == id ? kButtonActive : (inside ? kButtonHover : kButtonColor);
  if (style.background.a > 0) fill = style.background;
  drawList_.fillRect(r, fill, 4);
  drawText(r, text, style);
  return clicked;
}

std::string Gui::textField(const Rect& r, std::string_view text) { return textField(r, text, skin_.textField); }

std::string Gui::textField(const Rect& r, std::string_view text, const GuiStyle& style) {
  beginFrameIfNeeded();
  uint32_t id = nextId();
  controlRects_.push_back(r);
  Pointer p = pointer();
  // A focused field also loses focus when the press inside it was already taken by an earlier
  // control.
  if (p.down) {
    if (r.contains(p.position) && !pressConsumed_) {
      focused_ = id;
      pressConsumed_ = true;
    } else if (focused_ == id) {
      focused_ = 0;
    }
  }
  std::string out(text);
  if (focused_ == id) {
    for (char c : typedFrame_) {
      if (c == '\b')
        out = std::string(utf8DropLast(out));
      else if (static_cast<unsigned char>(c) >= 0x20 || (static_cast<unsigned char>(c) & 0x80))
        out.push_back(c);
    }
    typedFrame_.clear();
    if (engine_.input().getKeyDown(KeyCode::Backspace)) out = std::string(utf8DropLast(out));
  }
  drawList_.fillRect(r, style.background.a > 0 ? style.background : kFieldColor, 3);
  if (focused_ == id) drawList_.outlineRect(r, kFocusOutline, 3);
  std::string shown = out;
  // The cursor shows for 30 frames and hides for 30. It is added to the shown copy only, so it
  // does not enter the returned text.
  if (focused_ == id && (engine_.clock().frameCount / 30) % 2 == 0) shown += "|";
  drawText(r, shown, style);
  return out;
}

// ---------------------------------------------------------------- layout

void Gui::beginHorizontal() {
  beginFrameIfNeeded();
  // The row starts at the parent's cursor, which stays put until endHorizontal() adds the finished
  // row's size.
  Vec2 at = groups_.empty() ? Vec2{0, 0} : groups_.back().cursor;
  groups_.push_back({at, at, true, 0});
}

void Gui::endHorizontal() {
  beginFrameIfNeeded();
  if (groups_.empty()) return;
  Group g = groups_.back();
  groups_.pop_back();
  // Two 50 by 20 and 30 by 20 controls move the cursor 54 + 34 = 88 and give an extent of 28, so a
  // parent column moves down 28 and is at least 88 wide.
  Vec2 size{g.cursor.x - g.origin.x, g.extent};
  if (!groups_.empty()) {
    Group& parent = groups_.back();
    if (parent.horizontal) {
      parent.cursor.x += size.x;
      parent.extent = std::max(parent.extent, size.y);
    } else {
      parent.cursor.y += size.y;
      parent.extent = std::max(parent.extent, size.x);
    }
  }
}

Rect Gui::layoutRect(Vec2 size) {
  beginFrameIfNeeded();
  // Without an open group, a column at the screen's top left is made and stays for later layout
  // calls.
  if (groups_.empty()) groups_.push_back({{0, 0}, {0, 0}, false, 0});
  Group& g = groups_.back();
  Rect r{g.cursor.x + kMargin, g.cursor.y + kMargin, size.x, size.y};
  if (g.horizontal) {
    // One margin per step leaves single gaps: a control at x 4, 50 wide, moves the cursor from 0
    // to 54, and the next starts at 58.
    g.cursor.x += size.x + kMargin;
    g.extent = std::max(g.extent, size.y + 2 * kMargin);
  } else {
    g.cursor.y += size.y + kMargin;
    g.extent = std::max(g.extent, size.x + 2 * kMargin);
  }
  return r;
}

void Gui::layoutLabel(std::string_view text) { layoutLabel(text, skin_.label); }

void Gui::layoutLabel(std::string_view text, const GuiStyle& style) {
  label(layoutRect(contentSize(text, style)), text, style);
}

bool Gui::layoutButton(std::string_view text) { return layoutButton(text, skin_.button); }

bool Gui::layoutButton(std::string_view text, const GuiStyle& style) {
  return button(layoutRect(contentSize(text, style)), text, style);
}

void Gui::addTypedText(std::string_view utf8) { typedPending_.append(utf8); }

void Gui::endFrame() {
  drawList_.clear();
  controlRects_.clear();
  groups_.clear();
  typedFrame_.clear();
  // No real frame number is -1, so the next control call sets up afresh. The pressed and focused
  // ids are kept, since a press or focus spans frames, and so is text still pending.
  frame_ = -1;
}

}  // namespace skidpad
