// ScreenOverlay: something that covers the whole screen over the game's
// interface for a while (a full-screen advert). While it covers the screen it
// is drawn over everything and takes the pointer and touches: the widgets and
// the immediate-mode GUI under it see no presses.
#pragma once

#include "core/math/vec3.h"
#include "core/ui/ui_draw_list.h"

namespace skidpad {

class ScreenOverlay {
 public:
  virtual ~ScreenOverlay() = default;
  virtual bool covering() const = 0;
  virtual void draw(UiDrawList& out) const = 0;
  // A press (`down`) or release (`up`) of the mouse or a touch at a screen point.
  virtual void pointer(Vec3 position, bool down, bool up) = 0;
};

}  // namespace skidpad
