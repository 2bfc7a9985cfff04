// ImGuiFonts: the game's font (assets/fonts/DejaVuSans.ttf, or ImGui's own
// font when that file is missing) at a few pixel sizes, built into one atlas.
// It measures text for GUI layout, headless or not, and lends its largest
// size to the renderer for 3D text.
#pragma once

#include "core/ui/text_metrics.h"
#include "platform/render/glyph_source.h"

#include <imgui.h>

#include <memory>
#include <string>
#include <vector>

namespace skidpad {

class ImGuiFonts : public GlyphSource {
 public:
  explicit ImGuiFonts(const std::string& assetsDir);
  ~ImGuiFonts() override;

  ImFontAtlas* atlas() {
    ensureBuilt();
    return atlas_.get();
  }
  // The font that draws `size` pixels sharpest: the smallest one at least that large.
  ImFont* fontFor(float size) const;
  Vec2 measure(std::string_view text, float size) const;

  GLuint atlasTexture() const override;
  float lineHeight() const override;
  bool glyph(uint32_t codepoint, Glyph& out) const override;

 private:
  void ensureBuilt() const;

  std::unique_ptr<ImFontAtlas> atlas_;
  std::vector<ImFont*> fonts_;
};

// Text sizes from the real font, for the UI system.
class ImGuiTextMetrics : public TextMetrics {
 public:
  explicit ImGuiTextMetrics(std::shared_ptr<ImGuiFonts> fonts) : fonts_(std::move(fonts)) {}
  Vec2 measure(std::string_view text, float fontSize) const override { return fonts_->measure(text, fontSize); }
  float lineHeight(float fontSize) const override { return fontSize; }

 private:
  std::shared_ptr<ImGuiFonts> fonts_;
};

}  // namespace skidpad
