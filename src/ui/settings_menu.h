// SettingsMenu: the settings screen. It builds its rows when first shown:
// quality, master and effects volume, full screen, vertical sync, game-pad
// dead zone and sensitivity, steering sensitivity, the ghost car, then one row per action of
// the bindings with its keys and its pad buttons. A click (or Enter, or A) on
// a binding waits for the next key or pad button; a key another action uses
// is refused with a message, Escape stops waiting. Every change goes through
// PlayerSettings, which applies and stores it. Back (Escape, the pad's B or
// the Back button) closes the screen and shows `returnTo` again, if set.
#pragma once

#include "core/object/component.h"
#include "core/object/object.h"
#include "core/object/ref.h"
#include "core/settings/action_bindings.h"

#include <functional>
#include <string>
#include <vector>

namespace skidpad {

class UiText;

class SettingsMenu : public Component {
 public:
  // Shown again when the screen closes (the menu it was opened from).
  Ref<Object> returnTo;
  // Switched off while the screen is open (a scene's own back or quit key).
  std::vector<Ref<Object>> suspendWhileOpen;

  void Open();
  // Closes the screen at the start of the next frame.
  void Close();
  void ResetToDefaults();
  // Waits for the next key (Keys slot) or pad button (Pad slot) for an action.
  void listenFor(const std::string& action, BindingSlot slot);
  bool listening() const { return !listenAction_.empty(); }
  const std::string& status() const { return status_; }

  void onEnable() override;
  void onDisable() override;
  void beforeFirstFrame() override;
  void onFrame() override;

  static void describe(TypeBuilder<SettingsMenu>& b);

 private:
  void build();
  void addBackdrop();
  void addGeneralRows();
  void addButtons();
  void refreshAll();
  Object& addRow(const std::string& name, const std::string& label, float x, float y);
  void addSlider(const std::string& name, const std::string& label, float y, float lo, float hi,
                 std::function<float()> get, std::function<void(float)> set);
  void addToggle(const std::string& name, const std::string& label, float y, std::function<bool()> get,
                 std::function<void(bool)> set);
  void addBindingRow(const PlayerAction& action, float y);
  void captureKey();
  void setStatus(std::string text);
  void closeNow();

  bool built_ = false;
  // Each row puts the current setting back on its widgets.
  std::vector<std::function<void()>> refreshers_;
  Ref<UiText> statusText_;
  std::string status_;
  std::string listenAction_;
  BindingSlot listenSlot_ = BindingSlot::Keys;
  int64_t listenSince_ = 0;
  int64_t openedAt_ = 0;
  int64_t closeAt_ = -1;
};

}  // namespace skidpad
