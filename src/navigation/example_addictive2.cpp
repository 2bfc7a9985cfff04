// ExampleAddictive2: the additive load of scene "4" with its own progress slider.
#include "navigation/example_addictive2.h"

#include "core/object/object.h"
#include "core/registry/type_registry.h"
#include "packages/loading/loading_screen.h"

namespace skidpad {

void ExampleAddictive2::beforeFirstFrame() {
  slider = object().getComponent<UiSlider>();
  object().setActive(false);
}

void ExampleAddictive2::onFrame() { showProgress(); }

void ExampleAddictive2::LoadAsync2() {
  LoadingScreen& service = LoadingScreen::of(engine());
  // Owned by this component, so a handler left over after its scene has gone
  // is skipped rather than called on a destroyed object.
  service.onLoadStart([this] { showSlider(); }, Ref<Component>(this));
  service.onLoadEnd([this] { hideSlider(); }, Ref<Component>(this));
  service.addScene(kAddedScene);
}

// The bar is shown with the new request's progress (0), not with what the last
// load left on it, even before its next frame.
void ExampleAddictive2::showSlider() {
  object().setActive(true);
  showProgress();
}

void ExampleAddictive2::showProgress() {
  if (slider) slider->setValue(static_cast<float>(LoadingScreen::of(engine()).progress()));
}

void ExampleAddictive2::hideSlider() { object().setActive(false); }

void ExampleAddictive2::describe(TypeBuilder<ExampleAddictive2>& b) {
  b.state("slider", &ExampleAddictive2::slider);
  b.operation("LoadAsync2", &ExampleAddictive2::LoadAsync2);
}

}  // namespace skidpad
