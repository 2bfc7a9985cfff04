// ProgressBar: the loading scene's bar. Each frame its slider shows the
// loading-screen service's progress, 0 to 100.
#pragma once

#include "core/object/component.h"
#include "core/ui/ui_slider.h"

namespace skidpad {

class ProgressBar : public Component {
 public:
  void beforeFirstFrame() override;
  void onFrame() override;

  static void describe(TypeBuilder<ProgressBar>& b);

 private:
  // The slider on the same object.
  Ref<UiSlider> slider;
};

}  // namespace skidpad
