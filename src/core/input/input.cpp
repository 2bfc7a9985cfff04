// Input state: feeding, the per-frame latch and the queries.
#include "core/input/input.h"

#include "core/math/scalar.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace skidpad {
namespace {

// Finite values only: a broken backend value must not poison the axes.
float finiteOr0(float v) { return std::isfinite(v) ? v : 0.0f; }

// A stick deflection with the dead zone cut out, the rest rescaled to 0..1
// and scaled by the sensitivity.
float applyDeadZone(float v, const InputTuning& tuning) {
  float magnitude = std::fabs(v);
  // Capping the dead zone at 0.95 keeps the divisor below at 0.05 or more.
  float dead = clamp(tuning.deadZone, 0.0f, 0.95f);
  if (magnitude <= dead) return 0.0f;
  // With a dead zone of 0.2 and sensitivity 1, a deflection of -0.6 gives (0.6 - 0.2) / 0.8 = 0.5,
  // returned as -0.5. Values start from 0 at the edge of the zone, so there is no jump.
  float scaled = std::min(1.0f, (magnitude - dead) / (1.0f - dead) * std::max(0.0f, tuning.padSensitivity));
  return v < 0 ? -scaled : scaled;
}

// On equal magnitudes the first argument wins, so callers pass the keyboard value first.
float largerMagnitude(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

}  // namespace

Input::Input() {
  for (const DeviceAxisBinding& binding : deviceAxisBindings()) {
    AxisState axis;
    // The binding is copied, so changing keys later affects this Input alone.
    axis.binding = binding;
    axes_.push_back(axis);
  }
  for (const InputButtonBinding& binding : inputButtonBindings()) {
    ButtonState button;
    button.binding = binding;
    buttons_.push_back(button);
    // Each input button also gets a virtual button of the same name, so it can be queried that way
    // without an on-screen control.
    virtualButtons_.emplace(std::string(binding.name), ButtonEdges{});
  }
}

// ---- Feeding -----------------------------------------------------------------

void Input::setKey(KeyCode key, bool down) {
  // The listener gets each change as it was fed, before range checks, cleaning or name lookup, so
  // even an ignored change is heard. The other feeding methods do the same.
  if (listener_) heard(KeyChange{key, down});
  int index = static_cast<int>(key);
  if (index >= 0 && index < kKeyCodeCount) keys_[index].set(down);
}

void Input::setButtonOverride(std::string_view name, bool down) {
  if (listener_) heard(ButtonChange{std::string(name), down});
  // The override is combined with the button's keys by "or": feeding false lets go of the override
  // but does not release a button whose key is held.
  if (ButtonState* button = findButton(name)) button->override.set(down);
}

void Input::setAxisOverride(std::string_view name, std::optional<float> value) {
  if (listener_) heard(AxisChange{std::string(name), value});
  // No value removes the override, while a value of 0 holds the axis at 0. Either takes effect at
  // the next beginFrame.
  if (AxisState* axis = findAxis(name)) axis->overrideFed = value;
}

void Input::setGamepadAxis(std::string_view name, float value) {
  if (listener_) heard(GamepadAxisChange{std::string(name), value});
  AxisState* axis = findAxis(name);
  // Only key-driven axes take a stick value. The dead zone is applied later, in advanceAxis, so a
  // change of tuning also reaches a stick that is not moving.
  if (axis && axis->binding.source == AxisSource::Keys) axis->gamepadFed = clamp(finiteOr0(value), -1.0f, 1.0f);
}

void Input::addMouseMotion(float dx, float dy) {
  if (listener_) heard(MouseMotionChange{dx, dy});
  // Motion adds up between frames: feeds of 3 and -1 reach the axis as 2, and beginFrame then
  // starts again from zero.
  mouseDx_ += finiteOr0(dx);
  mouseDy_ += finiteOr0(dy);
}

void Input::addScroll(float notches) {
  if (listener_) heard(ScrollChange{notches});
  scroll_ += finiteOr0(notches);
}

void Input::setPointer(Vec3 position) {
  if (listener_) heard(PointerChange{position, std::nullopt});
  pointerFed_ = {position.x, position.y, 0};
}

void Input::setPointerButton(int button, bool down) {
  // Mouse buttons are stored as keys, so they share the key latch and can be bound like any key.
  // The listener hears a key change.
  if (auto key = mouseButtonKey(button)) setKey(*key, down);
}

void Input::setTouch(int id, Vec3 position, TouchPhase phase) {
  if (listener_) heard(TouchChange{id, position, phase});
  bool lifted = phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
  Vec3 flat{position.x, position.y, 0};
  auto it = std::find_if(fedTouches_.begin(), fedTouches_.end(), [&](const FedTouch& t) { return t.id == id; });
  if (it == fedTouches_.end()) {
    // Lifting a finger that never touched is nothing to report.
    if (!lifted) fedTouches_.push_back(FedTouch{id, flat, true, false, false, flat});
    return;
  }
  it->position = flat;
  // Of the given phase only lifted or canceled matters; advanceTouches works out the reported
  // phase from the stored state.
  it->down = !lifted;
  it->canceled = phase == TouchPhase::Canceled;
}

void Input::setVirtualAxis(std::string_view name, float value) {
  if (listener_) heard(VirtualAxisChange{std::string(name), value});
  auto it = virtualAxesFed_.find(name);
  // An unknown name is added on first use, so on-screen controls need not be declared beforehand.
  if (it == virtualAxesFed_.end()) it = virtualAxesFed_.emplace(std::string(name), 0.0f).first;
  it->second = finiteOr0(value);
}

void Input::setVirtualButton(std::string_view name, bool down) {
  if (listener_) heard(VirtualButtonChange{std::string(name), down});
  auto it = onScreenButtons_.find(name);
  if (it == onScreenButtons_.end()) it = onScreenButtons_.emplace(std::string(name), LatchedButton{}).first;
  it->second.set(down);
}

// ---- Bindings -------------------------------------------------------------------

bool Input::setButtonKeys(std::string_view name, std::vector<KeyCode> keys) {
  ButtonState* button = findButton(name);
  if (!button) return false;
  button->binding.keys = std::move(keys);
  return true;
}

bool Input::setAxisKeys(std::string_view name, std::vector<KeyCode> negative, std::vector<KeyCode> positive) {
  AxisState* axis = findAxis(name);
  // Axes driven by the mouse or the wheel have no keys to replace, so they are refused like
  // unknown names.
  if (!axis || axis->binding.source != AxisSource::Keys) return false;
  axis->binding.negative = std::move(negative);
  axis->binding.positive = std::move(positive);
  return true;
}

const InputButtonBinding* Input::buttonBinding(std::string_view name) const {
  const ButtonState* button = findButton(name);
  return button ? &button->binding : nullptr;
}

const DeviceAxisBinding* Input::axisBinding(std::string_view name) const {
  const AxisState* axis = findAxis(name);
  return axis ? &axis->binding : nullptr;
}

// ---- The frame latch -----------------------------------------------------------

void Input::beginFrame(float unscaledDt) {
  // A negative or non-finite duration counts as zero: the axes then do not ease, but the latches
  // still advance.
  float dt = unscaledDt > 0 && std::isfinite(unscaledDt) ? unscaledDt : 0.0f;

  // Keys are latched first because the axes and buttons below read their held state for this
  // frame.
  for (LatchedButton& k : keys_) k.latch();

  for (AxisState& axis : axes_) advanceAxis(axis, dt);
  // Cleared only after all axes have read it, so several axes can share the same motion.
  mouseDx_ = mouseDy_ = scroll_ = 0;

  for (ButtonState& button : buttons_) {
    button.override.latch();
    bool held = button.override.held() ||
                std::any_of(button.binding.keys.begin(), button.binding.keys.end(),
                            [&](KeyCode k) { return key(k).held(); });
    // Edges come from the combined state, so pressing a second bound key while the first is held
    // is not a new press.
    button.edges.update(held);
  }

  pointer_ = pointerFed_;
  advanceTouches();

  virtualAxes_ = virtualAxesFed_;
  for (auto& [name, onScreen] : onScreenButtons_) {
    onScreen.latch();
    // Gives names known only from on-screen controls an entry too, leaving existing edges
    // untouched.
    virtualButtons_.try_emplace(name);
  }
  for (auto& [name, edges] : virtualButtons_) {
    auto onScreen = onScreenButtons_.find(name);
    bool heldOnScreen = onScreen != onScreenButtons_.end() && onScreen->second.held();
    // Runs after the button loop because getButton must already answer for this frame. On-screen
    // and keyboard input merge into one state with one set of edges.
    edges.update(heldOnScreen || getButton(name));
  }
}

void Input::advanceAxis(AxisState& axis, float dt) {
  axis.overrideNow = axis.overrideFed;
  switch (axis.binding.source) {
    case AxisSource::Keys: {
      auto anyHeld = [&](const std::vector<KeyCode>& keys) {
        return std::any_of(keys.begin(), keys.end(), [&](KeyCode k) { return key(k).held(); });
      };
      // Holding keys of both directions gives 1 - 1 = 0, and the axis eases back as if none were
      // held.
      float target = (anyHeld(axis.binding.positive) ? 1.0f : 0.0f) - (anyHeld(axis.binding.negative) ? 1.0f : 0.0f);
      axis.raw = target;
      if (target != 0) {
        // Reversing starts from 0 instead of easing through the old direction.
        if (axis.smoothed != 0 && (axis.smoothed > 0) != (target > 0)) axis.smoothed = 0;
        float rate = kAxisSensitivity * (axis.binding.name == "Horizontal" ? tuning_.steerSensitivity : 1.0f);
        // Moves towards the target without passing it: at a rate of 3 per second, a 0.1 s frame
        // takes 0 to 0.3. Steering sensitivity changes this build-up only, not the return to rest.
        axis.smoothed = moveTowards(axis.smoothed, target, rate * dt);
      } else {
        axis.smoothed = moveTowards(axis.smoothed, 0.0f, kAxisGravity * dt);
      }
      // Kept apart from the smoothed key value; the queries pick the stronger of the two.
      axis.gamepad = applyDeadZone(axis.gamepadFed, tuning_);
      break;
    }
    case AxisSource::MouseX:
      // Not scaled by dt, since the motion is already the total for this frame.
      axis.raw = axis.smoothed = mouseDx_ * kMouseSensitivity;
      break;
    case AxisSource::MouseY:
      // Screen y grows downwards; the axis is positive when the mouse moves up.
      axis.raw = axis.smoothed = -mouseDy_ * kMouseSensitivity;
      break;
    case AxisSource::ScrollWheel:
      axis.raw = axis.smoothed = scroll_ * kMouseSensitivity;
      break;
  }
}

void Input::advanceTouches() {
  touches_.clear();
  // No step in the loop header, because erasing a lifted touch already yields the next one.
  for (auto it = fedTouches_.begin(); it != fedTouches_.end();) {
    FedTouch& t = *it;
    if (!t.reported) {
      // A finger that went down and up between two frames still begins here
      // and ends in the next frame.
      touches_.push_back(Touch{t.id, t.position, TouchPhase::Began});
      t.reported = true;
      t.reportedPosition = t.position;
      ++it;
    } else if (t.down) {
      // Compared with the last reported position, so a finger that moved and came back between two
      // frames is stationary.
      touches_.push_back(Touch{t.id, t.position, t.position == t.reportedPosition ? TouchPhase::Stationary : TouchPhase::Moved});
      t.reportedPosition = t.position;
      ++it;
    } else {
      // The end is reported for one frame, then the entry goes. A tap made entirely before frame 5
      // is reported as begun in frame 5 and ended in frame 6.
      touches_.push_back(Touch{t.id, t.position, t.canceled ? TouchPhase::Canceled : TouchPhase::Ended});
      it = fedTouches_.erase(it);
    }
  }
}

// ---- Queries --------------------------------------------------------------------

bool Input::getKey(KeyCode k) const { return key(k).held(); }
bool Input::getKeyDown(KeyCode k) const { return key(k).pressed(); }
bool Input::getKeyUp(KeyCode k) const { return key(k).released(); }

bool Input::keyByName(std::string_view name, bool (LatchedButton::*query)() const) const {
  auto k = keyFromName(name);
  // An unknown key name answers false, whichever query was passed in.
  return k && (key(*k).*query)();
}

bool Input::getKey(std::string_view name) const { return keyByName(name, &LatchedButton::held); }
bool Input::getKeyDown(std::string_view name) const { return keyByName(name, &LatchedButton::pressed); }
bool Input::getKeyUp(std::string_view name) const { return keyByName(name, &LatchedButton::released); }

std::optional<KeyCode> Input::anyKeyDown() const {
  // If several keys went down in one frame, the lowest code wins. Mouse buttons count, being keys.
  for (int i = 0; i < kKeyCodeCount; ++i)
    if (keys_[i].pressed()) return static_cast<KeyCode>(i);
  return std::nullopt;
}

float Input::getAxis(std::string_view name) const {
  const AxisState* axis = findAxis(name);
  if (!axis) return 0;
  // An override replaces keys and stick alike, even when it is 0.
  if (axis->overrideNow) return *axis->overrideNow;
  // With keys eased to 0.4 and the stick at -0.7 the result is -0.7; the two are not added.
  return axis->binding.source == AxisSource::Keys ? largerMagnitude(axis->smoothed, axis->gamepad) : axis->smoothed;
}

float Input::getAxisRaw(std::string_view name) const {
  const AxisState* axis = findAxis(name);
  if (!axis) return 0;
  if (axis->overrideNow) return *axis->overrideNow;
  return axis->binding.source == AxisSource::Keys ? largerMagnitude(axis->raw, axis->gamepad) : axis->raw;
}

bool Input::getButton(std::string_view name) const {
  const ButtonState* button = findButton(name);
  return button && button->edges.held();
}

bool Input::getButtonDown(std::string_view name) const {
  const ButtonState* button = findButton(name);
  return button && button->edges.pressed();
}

bool Input::getButtonUp(std::string_view name) const {
  const ButtonState* button = findButton(name);
  return button && button->edges.released();
}

float Input::gamepadAxis(std::string_view name) const {
  const AxisState* axis = findAxis(name);
  // The stick value after the dead zone, whether or not the axis is overridden.
  return axis ? axis->gamepad : 0.0f;
}

bool Input::getMouseButton(int button) const {
  auto k = mouseButtonKey(button);
  return k && getKey(*k);
}

bool Input::getMouseButtonDown(int button) const {
  auto k = mouseButtonKey(button);
  return k && getKeyDown(*k);
}

bool Input::getMouseButtonUp(int button) const {
  auto k = mouseButtonKey(button);
  return k && getKeyUp(*k);
}

float Input::virtualAxis(std::string_view name) const {
  auto it = virtualAxes_.find(name);
  // A nonzero on-screen value wins even over a larger device value; zero counts as untouched and
  // falls back to the device axis.
  float value = it != virtualAxes_.end() && it->second != 0 ? it->second : getAxis(name);
  // Mouse motion and overrides can exceed 1, so the result is limited here.
  return clamp(value, -1.0f, 1.0f);
}

bool Input::virtualButton(std::string_view name) const {
  const ButtonEdges* edges = findVirtualButton(name);
  return edges && edges->held();
}

bool Input::virtualButtonDown(std::string_view name) const {
  const ButtonEdges* edges = findVirtualButton(name);
  return edges && edges->pressed();
}

bool Input::virtualButtonUp(std::string_view name) const {
  const ButtonEdges* edges = findVirtualButton(name);
  return edges && edges->released();
}

// ---- Lookups ----------------------------------------------------------------------

const Input::AxisState* Input::findAxis(std::string_view name) const {
  auto it = std::find_if(axes_.begin(), axes_.end(), [&](const AxisState& a) { return a.binding.name == name; });
  return it == axes_.end() ? nullptr : &*it;
}

Input::AxisState* Input::findAxis(std::string_view name) {
  // Shares the const lookup; casting const away is valid because this overload is called on a
  // non-const Input.
  return const_cast<AxisState*>(std::as_const(*this).findAxis(name));
}

const Input::ButtonState* Input::findButton(std::string_view name) const {
  auto it = std::find_if(buttons_.begin(), buttons_.end(), [&](const ButtonState& b) { return b.binding.name == name; });
  return it == buttons_.end() ? nullptr : &*it;
}

Input::ButtonState* Input::findButton(std::string_view name) {
  return const_cast<ButtonState*>(std::as_const(*this).findButton(name));
}

const ButtonEdges* Input::findVirtualButton(std::string_view name) const {
  auto it = virtualButtons_.find(name);
  return it == virtualButtons_.end() ? nullptr : &it->second;
}

}  // namespace skidpad
