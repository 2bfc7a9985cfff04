// CSDPDPDP: back key through the loading screen.
#include "navigation/csdpdpdp.h"

#include "core/engine/engine.h"
#include "core/registry/type_registry.h"
#include "navigation/back_key.h"
#include "navigation/loading_screen_request.h"

namespace skidpad {

void CSDPDPDP::onFrame() {
  if (backKeyOrGamepadDown(engine().input())) loadThroughLoadingScreen(engine(), NewLevel);
}

void CSDPDPDP::describe(TypeBuilder<CSDPDPDP>& b) { b.field("NewLevel", &CSDPDPDP::NewLevel); }

}  // namespace skidpad
