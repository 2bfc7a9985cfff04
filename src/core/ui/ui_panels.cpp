// The passive widgets: text, image and screen texture.
#include "core/ui/screen_texture.h"

#include "core/registry/type_registry.h"
#include "core/ui/text_anchor.h"
#include "core/ui/ui_image.h"
#include "core/ui/ui_text.h"

namespace skidpad {

// Each draw here adds at most one command covering screenRect(), and each describe lists the
// fields that scene files can set. An empty texture name selects a plain rectangle in the widget's
// colour; with a texture, that colour becomes the image's tint. Empty or fully transparent text
// adds nothing, because UiDrawList::text drops it.
void UiText::draw(UiDrawList& out, const TextMetrics&) const {
  // An alignment name that is not recognised falls back to the upper left.
  out.text(screenRect(), text, static_cast<float>(fontSize), color,
           textAnchorFromName(alignment).value_or(TextAnchor::UpperLeft));
}

void UiText::describe(TypeBuilder<UiText>& b) {
  describeRect(b);
  b.field("text", &UiText::text);
  b.field("fontSize", &UiText::fontSize).range(1, 1000);
  b.field("color", &UiText::color);
  b.field("alignment", &UiText::alignment);
}

void UiImage::draw(UiDrawList& out, const TextMetrics&) const {
  if (texture.empty())
    out.fillRect(screenRect(), color);
  else
    out.image(screenRect(), texture, color);
}

void UiImage::describe(TypeBuilder<UiImage>& b) {
  describeRect(b);
  b.field("texture", &UiImage::texture);
  b.field("color", &UiImage::color);
}

void ScreenTexture::draw(UiDrawList& out, const TextMetrics&) const {
  // The corner rounding of 6 applies to the plain panel only; images are pushed with 0.
  if (texture.empty())
    out.fillRect(screenRect(), color, 6);
  else
    out.image(screenRect(), texture, color);
}

void ScreenTexture::describe(TypeBuilder<ScreenTexture>& b) {
  describeRect(b);
  b.field("texture", &ScreenTexture::texture);
  b.field("color", &ScreenTexture::color);
}

}  // namespace skidpad
