// PlayerSettings: what the player sets on the settings screen — quality level,
// master and effects volume, full screen, vertical sync, game-pad dead zone
// and sensitivity, steering sensitivity, the best run's ghost car and the
// action bindings. Every change
// applies at once (renderer, sound, window, input) and is kept in the
// preference store: the quality choice at once, under the quality dropdown's
// key; the rest at most twice a second while a value keeps changing (a
// dragged slider) and at once when the engine shuts down.
#pragma once

#include "core/engine/engine_module.h"
#include "core/settings/action_bindings.h"

#include <string>

namespace skidpad {

class Engine;

struct SettingsValues {
  float masterVolume = 1;
  float effectsVolume = 1;
  bool fullScreen = false;
  bool vsync = true;
  float padDeadZone = 0.19f;
  float padSensitivity = 1;
  float steerSensitivity = 1;
  // A translucent car drives each level's best run beside the player.
  bool ghost = true;
};

class PlayerSettings : public EngineModule {
 public:
  // Preference key of the quality choice, shared with the quality dropdown.
  static constexpr const char* kQualityKey = "optionvalu";
  static constexpr int kDefaultQuality = 2;
  // Seconds a changed value may wait before it is written.
  static constexpr double kWriteDelay = 0.5;

  explicit PlayerSettings(Engine& engine);
  ~PlayerSettings() override;

  // The engine's settings, made on first use.
  static PlayerSettings& of(Engine& engine);

  // Reads the bindings file and the stored values and applies them all. A
  // broken bindings file is logged and leaves the engine's own keys.
  void load(const std::string& bindingsFile);

  const SettingsValues& values() const { return values_; }
  // The quality level in force (also set by the quality components).
  int quality() const;
  const ActionBindings& bindings() const { return bindings_; }
  const ActionBindings& defaultBindings() const { return defaults_; }

  // Switches the quality level and stores the choice at once.
  void setQuality(int level);
  void setMasterVolume(float v);
  void setEffectsVolume(float v);
  void setFullScreen(bool on);
  void setVsync(bool on);
  void setPadDeadZone(float v);
  void setPadSensitivity(float v);
  void setSteerSensitivity(float v);
  void setGhost(bool on);
  // Binds a key or pad button to an action; false when another action uses
  // it (its label in `conflictWith`) or the action is unknown.
  bool rebind(const std::string& action, KeyCode key, std::string* conflictWith = nullptr);
  // Every value and binding back to its default.
  void resetToDefaults();

  // Writes changed values to the store (also at shutdown).
  void flush();
  bool pendingWrite() const { return dirty_; }
  void endFrame() override;

 private:
  void applyAll();
  void changed();
  void storeAll();

  Engine& engine_;
  SettingsValues values_;
  ActionBindings defaults_;
  ActionBindings bindings_;
  bool dirty_ = false;
  bool windowFullScreen_ = false;
  double dirtySince_ = 0;
};

}  // namespace skidpad
