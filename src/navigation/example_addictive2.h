// ExampleAddictive2: adds scene "4" beside the open scene. Its own object, a
// slider, is hidden until the load starts, shows the progress while the scene
// is being added and is hidden again when it has been added.
#pragma once

#include "core/object/component.h"
#include "core/ui/ui_slider.h"

namespace skidpad {

class ExampleAddictive2 : public Component {
 public:
  // The scene the button adds.
  static constexpr const char* kAddedScene = "4";

  void beforeFirstFrame() override;
  void onFrame() override;
  // Shows the slider and starts adding the scene.
  void LoadAsync2();

  static void describe(TypeBuilder<ExampleAddictive2>& b);

 private:
  void showSlider();
  void hideSlider();
  void showProgress();

  // The slider on the same object.
  Ref<UiSlider> slider;
};

}  // namespace skidpad
