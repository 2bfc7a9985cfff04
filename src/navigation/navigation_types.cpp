// Registration of the level-navigation component types, each under its own name.
#include "navigation/navigation_types.h"

#include "core/registry/type_registry.h"
#include "navigation/button_settings.h"
#include "navigation/change_scene.h"
#include "navigation/csbtbtbt.h"
#include "navigation/csdpdpdp.h"
#include "navigation/csotok.h"
#include "navigation/delayed_scene_button.h"
#include "navigation/example_addictive2.h"
#include "navigation/example_level_button.h"
#include "navigation/level_exit.h"
#include "navigation/level_select_button.h"
#include "navigation/progress_bar.h"

namespace skidpad {
namespace {

// Ties type names to component classes. A class with one name is added directly, while a family
// adds one class under the name of each row in its table, which this helper picks out. A further
// level button or exit of an existing kind is therefore a new table row and needs no change here.
constexpr auto kByType = [](const auto& row) { return row.type; };

}  // namespace

void registerNavigationTypes(TypeRegistry& registry) {
  registry.add<ButtonSettings>("ButtonSettings");
  addFamily<LevelSelectButton>(registry, kLevelSelectButtons, kByType);

  registry.add<ChangeScene>("ChangeScene");
  addFamily<DelayedSceneButton>(registry, kDelayedSceneButtons, kByType);
  registry.add<CSBTBTBT>("CSBTBTBT");
  registry.add<CSDPDPDP>("CSDPDPDP");
  registry.add<CSOTOK>("CSOTOK");

  addFamily<ExampleLevelButton>(registry, kExampleTargets, kByType);
  registry.add<ProgressBar>("ProgressBar");
  registry.add<ExampleAddictive2>("ExampleAddictive2");

  // LevelExit keeps a reference to its row instead of a copy, so the rows must outlive the
  // components; the table's static storage provides that.
  addFamily<LevelExit>(registry, kLevelExits, kByType);
}

}  // namespace skidpad
