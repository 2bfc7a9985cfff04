// SumPause2: the pause state, its keys and its reset when a scene starts.
#include "level/sum_pause2.h"

#include "core/engine/engine.h"
#include "core/log.h"
#include "core/registry/type_registry.h"

namespace skidpad {

// Holds one class-wide pause status and turns it into the clock's time scale. The key and the
// TogglePause operation both end in setStatus, which stores the value, logs it and calls OnChange.
void SumPause2::describe(TypeBuilder<SumPause2>& b) {
  b.classValue("pauseEvent", &Shared::pauseEvent)
      .field("useEvent", &SumPause2::useEvent)
      .field("detectEscapeKey", &SumPause2::detectEscapeKey)
      .field("pausedSprite", &SumPause2::pausedSprite)
      .field("playingSprite", &SumPause2::playingSprite)
      .state("image", &SumPause2::image)
      .classValue("status", &Shared::status)
      .classValue("instance", &Shared::instance)
      .classValue("Status", &Shared::status)
      .operation("TogglePause", &SumPause2::TogglePause);
}

bool SumPause2::Status(Engine& engine) { return engine.shared<Shared>().status; }

void SumPause2::setStatus(Engine& engine, bool value) {
  engine.shared<Shared>().status = value;
  Log::info(std::string("Pause status set to ") + (value ? "True" : "False"));
  // Must follow the assignment, because OnChange reads the stored status back instead of taking it
  // as an argument.
  OnChange(engine);
}

// A scale of 0 stops game time and 1 runs it at normal speed.
void SumPause2::OnChange(Engine& engine) { engine.clock().timeScale = Status(engine) ? 0.0f : 1.0f; }

void SumPause2::TogglePause() { setStatus(engine(), !Status(engine())); }

void SumPause2::onCreate() { image = object().getComponent<UiImage>(); }

// The status is shared and outlives a scene, so one loaded during a pause would otherwise start
// with time stopped.
void SumPause2::beforeFirstFrame() { setStatus(engine(), false); }

void SumPause2::onFrame() {
  // "Pause" is P and "joystick button 8" (and Start) unless the player rebinds it.
  if (detectEscapeKey && engine().input().getButtonDown("Pause"))
    TogglePause();
}

}  // namespace skidpad
