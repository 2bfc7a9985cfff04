// SumPause2: pauses and resumes the game through the global time scale. The
// pause state is class-wide and outlives scenes; writing it logs the new value
// and sets the time scale to 0 (paused) or 1 (running). P and "joystick
// button 8" toggle it, TogglePause() is there for a UI button, and every
// SumPause2 resets the game to running before its first frame.
#pragma once

#include "core/object/component.h"
#include "core/object/object.h"
#include "core/ui/ui_image.h"
#include "level/pause_event.h"

#include <string>

namespace skidpad {

class Engine;

class SumPause2 : public Component {
 public:
  // Class-wide values, per engine.
  struct Shared {
    // Handlers other components may add; nothing here calls them.
    PauseEvent pauseEvent;
    // Never set by the game.
    Ref<SumPause2> instance;
    // The pause state: true while paused.
    bool status = false;
  };

  // The class-wide pause state of `engine`: true while paused.
  static bool Status(Engine& engine);
  // Sets the pause state, logs it and sets the engine's time scale to match,
  // also when the value does not change.
  static void setStatus(Engine& engine, bool value);

  void TogglePause();

  void onCreate() override;
  void beforeFirstFrame() override;
  void onFrame() override;

  static void describe(TypeBuilder<SumPause2>& b);

 private:
  static void OnChange(Engine& engine);

  bool useEvent = false;
  bool detectEscapeKey = true;
  // Textures of the paused and playing faces of the pause button.
  std::string pausedSprite;
  std::string playingSprite;
  Ref<UiImage> image;
};

}  // namespace skidpad
