// UiElement placement on the screen and its place in the UI system.
#include "core/ui/ui_element.h"

#include "core/render/screen.h"
#include "core/ui/text_anchor.h"
#include "core/ui/ui_system.h"

namespace skidpad {

Rect UiElement::screenRect() const {
  const Screen& s = Screen::of(engine());
  TextAnchor a = textAnchorFromName(anchor).value_or(TextAnchor::UpperLeft);
  Vec2 origin = anchorPoint({0, 0, static_cast<float>(s.width), static_cast<float>(s.height)}, a);
  return {origin.x + x, origin.y + y, width, height};
}

void UiElement::onEnable() { UiSystem::of(engine()).elements.add(this); }
void UiElement::onDisable() { UiSystem::of(engine()).elementDisabled(this); }

}  // namespace skidpad
