// ProgressBar: follows the loading-screen service's progress.
#include "navigation/progress_bar.h"

#include "core/object/object.h"
#include "core/registry/type_registry.h"
#include "packages/loading/loading_screen.h"

namespace skidpad {

// Looks up the slider on its own object once, then copies the loading service's progress into it
// each frame; without a slider the frames do nothing.
void ProgressBar::beforeFirstFrame() { slider = object().getComponent<UiSlider>(); }

void ProgressBar::onFrame() {
  if (slider) slider->setValue(static_cast<float>(LoadingScreen::of(engine()).progress()));
}

void ProgressBar::describe(TypeBuilder<ProgressBar>& b) { b.state("slider", &ProgressBar::slider); }

}  // namespace skidpad
