// Quality buttons, the quality operation and the stored dropdown choice.
#include "ui/quality.h"

#include "core/engine/engine.h"
#include "core/object/object.h"
#include "core/prefs/preference_store.h"
#include "core/registry/type_registry.h"
#include "core/render/quality_settings.h"
#include "core/ui/gui.h"

namespace skidpad {

// Offers three ways to handle the quality level. Quality's buttons and SetQ both pass an index to
// QualitySettings::setLevel, while Dropd only stores its dropdown's value and does not apply a
// level itself. Dropd looks up the dropdown in onCreate, and beforeFirstFrame and valueChanged
// then work through that reference.
int skinButtonFontSize(int screenWidth) { return static_cast<int>(static_cast<float>(screenWidth) * 0.035f); }

void Quality::onGui() {
  QualitySettings& quality = QualitySettings::of(engine());
  std::vector<std::string> names = quality.names();
  Gui& gui = Gui::of(engine());
  gui.beginHorizontal();
  // Blank labels, 102 spaces in all, take up the start of the row and so push the buttons along
  // it.
  for (int spaces : {18, 18, 12, 18, 18, 18}) gui.layoutLabel(std::string(static_cast<std::size_t>(spaces), ' '));
  gui.skin().button.fontSize = skinButtonFontSize(gui.screenWidth());
  for (std::size_t i = 0; i < names.size(); ++i)
    if (gui.layoutButton(names[i])) quality.setLevel(static_cast<int>(i), true);
  gui.endHorizontal();
}

void SetQ::SetQuality(int32_t qualityIndex) { QualitySettings::of(engine()).setLevel(qualityIndex, true); }

void Dropd::onCreate() {
  _dropdown = Ref<UiDropdown>(object().getComponent<UiDropdown>());
  if (UiDropdown* d = _dropdown.get()) {
    // The listener holds a Ref instead of `this`, so a call that finds the component gone does
    // nothing.
    Ref<Dropd> self(this);
    d->onValueChanged.addListener([self](int v) {
      if (Dropd* me = self.get()) me->valueChanged(v);
    });
  }
}

void Dropd::beforeFirstFrame() {
  if (UiDropdown* d = _dropdown.get()) d->setValue(engine().prefs().getInt(PrefName, 2));
}

void Dropd::valueChanged(int) {
  UiDropdown* d = _dropdown.get();
  if (!d) return;
  engine().prefs().setInt(PrefName, d->value());
  engine().prefs().flush();
}

void SetQ::describe(TypeBuilder<SetQ>& b) { b.operation("SetQuality", &SetQ::SetQuality); }

void Dropd::describe(TypeBuilder<Dropd>& b) { b.state("_dropdown", &Dropd::_dropdown); }

}  // namespace skidpad
