// GuiPainter: draws the frame's UI draw list (retained widgets and the
// immediate-mode GUI) over the 3D scene with Dear ImGui's OpenGL 3 backend.
// ImGui is used for drawing only (plots are its line plot widget); the GUI
// logic lives in the UI system.
#pragma once

#include "core/ui/ui_draw_list.h"
#include "platform/gui/imgui_fonts.h"

#include <memory>

struct ImDrawList;
struct ImGuiContext;

namespace skidpad {

class TextureCache;

class GuiPainter {
 public:
  // Needs a current OpenGL context.
  GuiPainter(std::shared_ptr<ImGuiFonts> fonts, TextureCache& textures);
  ~GuiPainter();
  GuiPainter(const GuiPainter&) = delete;
  GuiPainter& operator=(const GuiPainter&) = delete;

  void draw(const UiDrawList& list, int width, int height, float dt);

 private:
  void drawShape(ImDrawList& dl, const UiDrawCommand& c);
  void drawPlot(const UiDrawCommand& c, int index);

  std::shared_ptr<ImGuiFonts> fonts_;
  TextureCache& textures_;
  ImGuiContext* context_ = nullptr;
};

}  // namespace skidpad
