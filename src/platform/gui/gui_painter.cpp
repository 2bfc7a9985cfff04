// UI draw commands turned into ImGui draw-list calls.
#include "platform/gui/gui_painter.h"

#include "platform/render/texture_cache.h"

#include <imgui_impl_opengl3.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace skidpad {

namespace {
// Draws a frame's UI commands in list order through a private ImGui context that uses the OpenGL 3
// backend. The constructor sets up context and backend around the shared font atlas, and draw then
// splits the commands into passes, with shapes going to the background draw list and plots to
// windows. Colours pass through a clamp to 0..1 and are scaled to bytes, so 0.5 becomes 127. An
// OpenGL context must be current whenever the painter is created, used or destroyed.
ImU32 colour(Rgba c) {
  return IM_COL32(static_cast<int>(std::clamp(c.r, 0.0f, 1.0f) * 255), static_cast<int>(std::clamp(c.g, 0.0f, 1.0f) * 255),
                  static_cast<int>(std::clamp(c.b, 0.0f, 1.0f) * 255), static_cast<int>(std::clamp(c.a, 0.0f, 1.0f) * 255));
}
}  // namespace

// The context borrows the atlas, so `fonts_` holds a share for as long as the painter lives;
// `textures` is a plain reference and must outlive it.
GuiPainter::GuiPainter(std::shared_ptr<ImGuiFonts> fonts, TextureCache& textures)
    : fonts_(std::move(fonts)), textures_(textures) {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context_ = ImGui::CreateContext(fonts_->atlas());
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  // Null names stop ImGui from writing its settings and log files.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
#ifdef __EMSCRIPTEN__
  ImGui_ImplOpenGL3_Init("#version 300 es");  // WebGL2
#else
  ImGui_ImplOpenGL3_Init("#version 330 core");
#endif
  ImGui_ImplOpenGL3_NewFrame();  // uploads the font atlas, which the 3D text also uses
  if (previous) ImGui::SetCurrentContext(previous);
}

GuiPainter::~GuiPainter() {
  // The backend keeps its state in the current context, so ours is made current before shutdown,
  // and shutdown comes before the context is destroyed.
  ImGui::SetCurrentContext(context_);
  ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext(context_);
}

void GuiPainter::drawShape(ImDrawList& dl, const UiDrawCommand& c) {
  ImVec2 p0(c.rect.x, c.rect.y), p1(c.rect.right(), c.rect.bottom());
  switch (c.kind) {
    case UiDrawCommand::Kind::FillRect: dl.AddRectFilled(p0, p1, colour(c.color), c.rounding); break;
    case UiDrawCommand::Kind::OutlineRect: dl.AddRect(p0, p1, colour(c.color), c.rounding, 0, 2); break;
    case UiDrawCommand::Kind::FillCircle:
      // The circle is centred and fits the shorter side: a 40 by 20 rectangle gives a radius of
      // 10.
      dl.AddCircleFilled(ImVec2((p0.x + p1.x) / 2, (p0.y + p1.y) / 2), std::min(c.rect.width, c.rect.height) / 2,
                         colour(c.color), 32);
      break;
    case UiDrawCommand::Kind::Image: {
      GLuint tex = textures_.get(c.texture);
      // The whole texture is stretched over the rectangle and multiplied by the colour, so opaque
      // white shows it unchanged.
      dl.AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(tex)), p0, p1, ImVec2(0, 0), ImVec2(1, 1),
                  colour(c.color));
      break;
    }
    case UiDrawCommand::Kind::Text: {
      ImFont* font = fonts_->fontFor(c.fontSize);
      Vec2 size = fonts_->measure(c.text, c.fontSize);
      Vec2 at = placeInRect(c.rect, size, c.anchor);
      // Whole-pixel positions keep glyph edges from blurring between pixels.
      dl.AddText(font, c.fontSize, ImVec2(std::floor(at.x), std::floor(at.y)), colour(c.color), c.text.c_str(),
                 c.text.c_str() + c.text.size());
      break;
    }
    // draw sends plots to drawPlot before they get here.
    case UiDrawCommand::Kind::Plot: break;
  }
}

// A plot is ImGui's own line plot widget, in a window of its own that takes no input.
void GuiPainter::drawPlot(const UiDrawCommand& c, int index) {
  constexpr float kTitleSize = 18;
  ImGui::SetNextWindowPos(ImVec2(c.rect.x, c.rect.y));
  ImGui::SetNextWindowSize(ImVec2(c.rect.width, c.rect.height));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 3);
  ImGui::PushStyleColor(ImGuiCol_FrameBg, IM_COL32(13, 18, 28, 215));
  ImGui::PushStyleColor(ImGuiCol_PlotLines, colour(c.color));
  ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(235, 240, 255, 255));
  // ImGui identifies a window by its name, so two plots of one pass need different indices or they
  // would share a window.
  const std::string name = "##plot" + std::to_string(index);
  ImGui::Begin(name.c_str(), nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoBackground |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav);
  ImGui::PushFont(fonts_->fontFor(kTitleSize));
  ImGui::PlotLines("##values", c.values.data(), static_cast<int>(c.values.size()), 0, c.text.c_str(), c.plotMin,
                   c.plotMax, ImVec2(c.rect.width, c.rect.height));
  ImGui::PopFont();
  ImGui::End();
  // The counts must match the three colours and three style variables pushed above, or the style
  // stack leaks into what follows.
  ImGui::PopStyleColor(3);
  ImGui::PopStyleVar(3);
}

void GuiPainter::draw(const UiDrawList& list, int width, int height, float dt) {
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DisplayFramebufferScale = ImVec2(1, 1);
  // ImGui expects a positive time step, so a zero or negative one is replaced by a sixtieth of a
  // second.
  io.DeltaTime = dt > 0 ? dt : 1.0f / 60.0f;
  // Shapes go on the draw list behind ImGui's windows and plots are windows,
  // so a pass ends at the first shape after a plot and the next pass draws
  // over it: everything lands in list order.
  const auto& commands = list.commands();
  std::size_t i = 0;
  // For shape, plot, plot, shape, the first pass takes three commands and the second takes the
  // last. An empty list still runs one pass, which draws nothing.
  do {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    int plots = 0;
    for (; i < commands.size(); ++i) {
      if (commands[i].kind == UiDrawCommand::Kind::Plot) {
        drawPlot(commands[i], plots++);
        continue;
      }
      // `i` stays on this shape, and the next pass starts with `plots` at zero, so it is drawn
      // there and the loop moves on.
      if (plots > 0) break;
      drawShape(*dl, commands[i]);
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  } while (i < commands.size());
}

}  // namespace skidpad
