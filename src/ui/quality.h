// Quality choice: Quality draws one immediate-mode button per quality level
// along the top of the screen; SetQ switches the level for a UI control;
// Dropd keeps a dropdown's value in the preference store ("optionvalu",
// default 2) and puts it back when the scene starts.
#pragma once

#include "core/object/component.h"
#include "core/object/ref.h"
#include "core/ui/ui_dropdown.h"

namespace skidpad {

class Quality : public Component {
 public:
  void onGui() override;
};

class SetQ : public Component {
 public:
  void SetQuality(int32_t qualityIndex);

  static void describe(TypeBuilder<SetQ>& b);
};

class Dropd : public Component {
 public:
  static constexpr const char* PrefName = "optionvalu";

  void onCreate() override;
  void beforeFirstFrame() override;

  static void describe(TypeBuilder<Dropd>& b);

 private:
  void valueChanged(int value);
  Ref<UiDropdown> _dropdown;
};

// The skin's button font size for a screen this many pixels wide: 3.5 % of
// the width, truncated (a 1920-pixel screen gives 67).
int skinButtonFontSize(int screenWidth);

}  // namespace skidpad
