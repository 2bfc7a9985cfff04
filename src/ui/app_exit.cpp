// Quit keys, the quit button and link buttons.
#include "ui/app_exit.h"

#include "core/engine/engine.h"
#include "core/registry/type_registry.h"
#include "core/system/address_opener.h"

namespace skidpad {

// Turns key presses and UI clicks into engine calls. The quit keys are polled in onFrame, while
// ClickExit and UrlLinkOrWeb are registered by name in describe, so they can be called as
// operations.
void APQ::onFrame() {
  const Input& in = engine().input();
  if (in.getKeyDown(KeyCode::Escape) || in.getButtonDown("Cancel") || in.getKeyDown("joystick button 1")) engine().quit();
}

void Exit::ClickExit() { engine().quit(); }

void LinkButton::UrlLinkOrWeb() { AddressOpener::of(engine()).open(url); }

void Exit::describe(TypeBuilder<Exit>& b) { b.operation("ClickExit", &Exit::ClickExit); }

void LinkButton::describe(TypeBuilder<LinkButton>& b) {
  b.field("url", &LinkButton::url).operation("UrlLinkOrWeb", &LinkButton::UrlLinkOrWeb);
}

}  // namespace skidpad
