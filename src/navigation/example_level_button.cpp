// ExampleLevelButton: the operation its button calls.
#include "navigation/example_level_button.h"

#include "core/registry/type_registry.h"

namespace skidpad {

void ExampleLevelButton::describe(TypeBuilder<ExampleLevelButton>& b) { b.operation("Loadlevel", &ExampleLevelButton::Loadlevel); }

}  // namespace skidpad
