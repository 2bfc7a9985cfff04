// Font atlas building, text measuring and glyph lookup. The atlas is built
// at the first use of its fonts, so runs that neither draw nor measure text
// (headless ones mostly) never rasterise it.
#include "platform/gui/imgui_fonts.h"

#include <cfloat>
#include <filesystem>
#include <system_error>

namespace skidpad {

namespace {
// Registers one font at three ascending sizes in a shared atlas, then answers size, measuring and
// glyph queries from it. Queries that need font data go through ensureBuilt, so the first of them
// pays for the rasterising.
constexpr float kSizes[] = {16, 32, 64};
}

ImGuiFonts::ImGuiFonts(const std::string& assetsDir) : atlas_(std::make_unique<ImFontAtlas>()) {
  std::string path = assetsDir + "/fonts/DejaVuSans.ttf";
  // With an error code, a failed lookup counts as a missing file instead of throwing.
  std::error_code ec;
  bool haveFile = std::filesystem::exists(path, ec);
  // Pairs of first and last code point, ended by 0. The array is static because the atlas keeps
  // the pointer until it is built.
  static const ImWchar ranges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0};
  for (float size : kSizes) {
    ImFont* f = nullptr;
    if (haveFile) {
      ImFontConfig cfg;
      cfg.OversampleH = 2;
      cfg.OversampleV = 1;
      f = atlas_->AddFontFromFileTTF(path.c_str(), size, &cfg, ranges);
    }
    if (!f) {
      ImFontConfig cfg;
      cfg.SizePixels = size;
      f = atlas_->AddFontDefault(&cfg);
    }
    fonts_.push_back(f);
  }
}

void ImGuiFonts::ensureBuilt() const {
  if (!atlas_->IsBuilt()) atlas_->Build();
}

ImGuiFonts::~ImGuiFonts() = default;

ImFont* ImGuiFonts::fontFor(float size) const {
  ensureBuilt();
  // Sizes ascend, so the first match is the smallest: 20 gets the 32 font, and 100 falls through
  // to 64.
  for (ImFont* f : fonts_)
    if (f->FontSize >= size) return f;
  return fonts_.back();
}

Vec2 ImGuiFonts::measure(std::string_view text, float size) const {
  if (text.empty()) return {0, size};
  ImVec2 s = fontFor(size)->CalcTextSizeA(size, FLT_MAX, 0, text.data(), text.data() + text.size());
  return {s.x, s.y};
}

GLuint ImGuiFonts::atlasTexture() const {
  ensureBuilt();
  return static_cast<GLuint>(reinterpret_cast<intptr_t>(atlas_->TexID)); }

float ImGuiFonts::lineHeight() const {
  ensureBuilt();
  return fonts_.back()->FontSize;
}

bool ImGuiFonts::glyph(uint32_t codepoint, Glyph& out) const {
  // A larger code point would be cut down to a different character where ImWchar has 16 bits.
  if (codepoint > 0xFFFF) return false;
  ensureBuilt();
  const ImFontGlyph* g = fonts_.back()->FindGlyph(static_cast<ImWchar>(codepoint));
  if (!g) return false;
  out = {g->X0, g->Y0, g->X1, g->Y1, g->U0, g->V0, g->U1, g->V1, g->AdvanceX};
  return true;
}

}  // namespace skidpad
