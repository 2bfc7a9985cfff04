// Registration of the app shell's component types under their game names.
#include "ui/shell_types.h"

#include "core/registry/type_registry.h"
#include "ui/app_exit.h"
#include "ui/feature_gate.h"
#include "ui/hud_overlays.h"
#include "ui/pause_menu.h"
#include "ui/quality.h"
#include "ui/settings_menu.h"

namespace skidpad {

// Fills the registry with the shell's component types, each under the string it is looked up by.
// Most lines tie one class to one name.
void registerShellTypes(TypeRegistry& registry) {
  registry.add<Quality>("Quality");
  registry.add<SetQ>("SetQ");
  registry.add<Dropd>("Dropd");
  // One class serves both switches: the table supplies the rows, and the lambda takes each name
  // from the row's `type`.
  addFamily<HudSwitch>(registry, kHudSwitches, [](const HudSwitchKind& k) { return k.type; });
  registry.add<GGFS>("GGFS");
  registry.add<help>("help");
  registry.add<TakeScreenshot>("TakeScreenshot");
  registry.add<APQ>("APQ");
  registry.add<Exit>("Exit");
  registry.add<FeatureGate>("FeatureGate");
  registry.add<LinkButton>("LinkButton");
  registry.add<PauseMenu>("PauseMenu");
  registry.add<SettingsMenu>("SettingsMenu");
}

}  // namespace skidpad
