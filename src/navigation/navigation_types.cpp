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

#include <utility>

namespace skidpad {

namespace {

// Registers Member<0>, Member<1>, ... of a family under the names of its table.
template <template <std::size_t> class Member, class Table, std::size_t... Row>
void addFamily(TypeRegistry& registry, const Table& table, std::index_sequence<Row...>) {
  (registry.add<Member<Row>>(table[Row].type), ...);
}

template <template <std::size_t> class Member, class Table>
void addFamily(TypeRegistry& registry, const Table& table) {
  addFamily<Member>(registry, table, std::make_index_sequence<std::tuple_size_v<Table>>{});
}

}  // namespace

void registerNavigationTypes(TypeRegistry& registry) {
  registry.add<ButtonSettings>("ButtonSettings");
  registry.add<LevelManagerUnlocked1>("LevelManagerUnlocked1");
  registry.add<LevelManagerUnlocked>("LevelManagerUnlocked");

  registry.add<ChangeScene>("ChangeScene");
  addFamily<DelayedSceneButton>(registry, kDelayedSceneButtons);
  registry.add<CSBTBTBT>("CSBTBTBT");
  registry.add<CSDPDPDP>("CSDPDPDP");
  registry.add<CSOTOK>("CSOTOK");

  addFamily<ExampleLevelButton>(registry, kExampleTargets);
  registry.add<ProgressBar>("ProgressBar");
  registry.add<ExampleAddictive2>("ExampleAddictive2");

  addFamily<LevelExit>(registry, kLevelExits);
}

}  // namespace skidpad
