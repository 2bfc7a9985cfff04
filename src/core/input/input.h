// Input: the state of keys, input buttons, device axes, the pointer, touches
// and the virtual axes and buttons of the on-screen controls. Backends, the
// input timeline and tests feed it at any time; beginFrame() latches what a
// frame sees, so every query within a frame gives the same answer.
//
// Screen positions are in pixels from the top left corner, with z = 0.
#pragma once

#include "core/input/button_state.h"
#include "core/input/input_bindings.h"
#include "core/input/input_change.h"
#include "core/input/key_code.h"
#include "core/input/touch.h"
#include "core/math/vec3.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

namespace skidpad {

class Input {
 public:
  Input();

  // ---- Feeding -------------------------------------------------------------

  // A key, mouse button or game-pad button goes down or up.
  void setKey(KeyCode key, bool down);
  // Holds an input button ("Jump", "Cancel", ...) directly; unknown names are ignored.
  void setButtonOverride(std::string_view name, bool down);
  // Holds a device axis at `value` (raw and smoothed alike) until cleared with
  // nullopt; unknown names are ignored.
  void setAxisOverride(std::string_view name, std::optional<float> value);
  // A game-pad stick deflection in -1..1 behind "Horizontal" or "Vertical"
  // (positive right and up); other names are ignored.
  void setGamepadAxis(std::string_view name, float value);
  // Mouse motion in pixels, y growing downwards as on the screen.
  void addMouseMotion(float dx, float dy);
  // Scroll-wheel motion in notches, positive away from the player.
  void addScroll(float notches);
  void setPointer(Vec3 position);
  // Mouse button 0 (left), 1 (right) or 2 (middle); the same as the keys "mouse N".
  void setPointerButton(int button, bool down);
  // A finger goes down (Began), moves or rests (Moved, Stationary) or lifts
  // (Ended, Canceled). The phase a frame reports is derived: Began in the first
  // frame, then Moved or Stationary by whether the position changed, then
  // Ended or Canceled for one frame.
  void setTouch(int id, Vec3 position, TouchPhase phase);
  // The on-screen controls' value of a virtual axis and state of a virtual button.
  void setVirtualAxis(std::string_view name, float value);
  void setVirtualButton(std::string_view name, bool down);

  // Characters typed on the keyboard (UTF-8; "\b" deletes one), kept for
  // the GUI's focused text field until it takes them.
  void addTypedText(std::string_view utf8) {
    if (listener_) heard(TypedTextChange{std::string(utf8)});
    typed_.append(utf8);
  }
  std::string takeTypedText() { return std::exchange(typed_, std::string()); }

  // ---- Bindings and tuning (the player's settings) ---------------------------

  // The keys behind an input button; false for an unknown name.
  bool setButtonKeys(std::string_view name, std::vector<KeyCode> keys);
  // The keys of a keyboard axis's negative and positive side; false for an
  // unknown or non-keyboard axis.
  bool setAxisKeys(std::string_view name, std::vector<KeyCode> negative, std::vector<KeyCode> positive);
  const InputButtonBinding* buttonBinding(std::string_view name) const;
  const DeviceAxisBinding* axisBinding(std::string_view name) const;
  // Stick dead zone, stick and steering sensitivity; see InputTuning.
  void setTuning(const InputTuning& tuning) { tuning_ = tuning; }
  const InputTuning& tuning() const { return tuning_; }

  // Hears every change fed from now on, as it is fed (recordings); an empty
  // function stops listening.
  void setFeedListener(std::function<void(const InputChange&)> listener) { listener_ = std::move(listener); }

  // Starts a frame: latches everything fed since the last frame, works out the
  // pressed and released edges and advances the smoothed axes by `unscaledDt`.
  void beginFrame(float unscaledDt);

  // ---- Keys ------------------------------------------------------------------

  bool getKey(KeyCode key) const;
  bool getKeyDown(KeyCode key) const;
  bool getKeyUp(KeyCode key) const;
  // By key name ("p", "joystick button 8"); an unknown name reads false.
  bool getKey(std::string_view name) const;
  bool getKeyDown(std::string_view name) const;
  bool getKeyUp(std::string_view name) const;
  // The first key, in key-code order, that went down this frame (for rebinding).
  std::optional<KeyCode> anyKeyDown() const;

  // ---- Device axes and input buttons (unknown names read 0 and false) --------

  // Smoothed value: keyboard axes ease towards their keys; mouse axes are the
  // frame's motion.
  float getAxis(std::string_view name) const;
  // Unsmoothed value: -1, 0 or 1 from the keys, or the frame's mouse motion.
  float getAxisRaw(std::string_view name) const;
  bool getButton(std::string_view name) const;
  bool getButtonDown(std::string_view name) const;
  bool getButtonUp(std::string_view name) const;
  // The game-pad stick alone behind a keyboard axis, after the dead zone.
  float gamepadAxis(std::string_view name) const;

  // ---- Pointer and touches ----------------------------------------------------

  Vec3 pointerPosition() const { return pointer_; }
  bool getMouseButton(int button) const;
  bool getMouseButtonDown(int button) const;
  bool getMouseButtonUp(int button) const;
  // This frame's touches, in the order the fingers went down.
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }

  // ---- Virtual axes and buttons ---------------------------------------------

  // The on-screen control's value when it is non-zero, else the smoothed device
  // axis of the same name; clamped to -1..1, exactly 0 at rest.
  float virtualAxis(std::string_view name) const;
  // Held while the on-screen control or the input button of the same name is.
  bool virtualButton(std::string_view name) const;
  bool virtualButtonDown(std::string_view name) const;
  bool virtualButtonUp(std::string_view name) const;

 private:
  struct AxisState {
    DeviceAxisBinding binding;
    float smoothed = 0;
    float raw = 0;
    float gamepadFed = 0;
    float gamepad = 0;
    std::optional<float> overrideFed;
    std::optional<float> overrideNow;
  };
  struct ButtonState {
    InputButtonBinding binding;
    LatchedButton override;
    ButtonEdges edges;
  };
  struct FedTouch {
    int id;
    Vec3 position;
    bool down = true;
    bool canceled = false;
    bool reported = false;
    Vec3 reportedPosition;
  };

  const LatchedButton& key(KeyCode k) const { return keys_[static_cast<int>(k)]; }
  const AxisState* findAxis(std::string_view name) const;
  AxisState* findAxis(std::string_view name);
  const ButtonState* findButton(std::string_view name) const;
  ButtonState* findButton(std::string_view name);
  bool keyByName(std::string_view name, bool (LatchedButton::*query)() const) const;
  const ButtonEdges* findVirtualButton(std::string_view name) const;
  void advanceAxis(AxisState& axis, float dt);
  void advanceTouches();
  void heard(const InputChange& change) { listener_(change); }

  std::array<LatchedButton, kKeyCodeCount> keys_;
  InputTuning tuning_;
  std::vector<AxisState> axes_;
  std::vector<ButtonState> buttons_;

  float mouseDx_ = 0;
  float mouseDy_ = 0;
  float scroll_ = 0;
  Vec3 pointerFed_;
  Vec3 pointer_;

  std::vector<FedTouch> fedTouches_;
  std::vector<Touch> touches_;
  std::string typed_;

  std::map<std::string, float, std::less<>> virtualAxesFed_;
  std::map<std::string, float, std::less<>> virtualAxes_;
  std::map<std::string, LatchedButton, std::less<>> onScreenButtons_;
  std::map<std::string, ButtonEdges, std::less<>> virtualButtons_;
  std::function<void(const InputChange&)> listener_;
};

}  // namespace skidpad
