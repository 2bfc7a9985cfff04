// Player settings: stored values, applying them, coalesced writes.
#include "core/settings/player_settings.h"

#include "core/audio/audio_system.h"
#include "core/engine/engine.h"
#include "core/log.h"
#include "core/prefs/preference_store.h"
#include "core/render/lazy_module.h"
#include "core/render/quality_settings.h"
#include "core/render/screen.h"
#include "core/serial/located_json.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace skidpad {
namespace {

// The store keeps whole numbers: fractions are kept in thousandths and
// switches as 0 or 1, each under its own key.
constexpr float kFractionScale = 1000;

// hasKey separates a stored 0 from a missing value. A stored 190 reads as 0.19.
float readFraction(const PreferenceStore& store, const std::string& key, float fallback) {
  if (!store.hasKey(key)) return fallback;
  return static_cast<float>(store.getInt(key)) / kFractionScale;
}

// Rounds to the nearest thousandth, so 0.7256 is stored as 726 and reads back as 0.726. Callers
// pass finite values, already clamped.
void writeFraction(PreferenceStore& store, const std::string& key, float v) {
  store.setInt(key, static_cast<int32_t>(std::lround(v * kFractionScale)));
}

bool readSwitch(const PreferenceStore& store, const std::string& key, bool fallback) {
  return store.hasKey(key) ? store.getInt(key) != 0 : fallback;
}

// For an action named throttle this gives "bind.throttle.key" and "bind.throttle.pad". Renaming an
// action in the bindings file therefore cuts it off from its stored overrides.
std::string slotKey(const PlayerAction& a, BindingSlot slot) {
  return "bind." + a.name + (slot == BindingSlot::Keys ? ".key" : ".pad");
}

// The finite test comes first because clamp would let a NaN through. NaN and both infinities
// become 1.
float unit(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f; }

}  // namespace

PlayerSettings::PlayerSettings(Engine& engine) : engine_(engine) {}

// Writes changes still waiting for the delay in endFrame, so the engine's preference store must
// still exist at this point.
PlayerSettings::~PlayerSettings() { flush(); }

PlayerSettings& PlayerSettings::of(Engine& engine) { return lazyModule<PlayerSettings>(engine); }

// A missing or faulty bindings file leaves defaults_ as it was, and the other settings still load.
// Stored values are clamped to the ranges the setters use, since the store may hold anything: a
// volume of 1500 reads as 1.5 and becomes 1.
void PlayerSettings::load(const std::string& bindingsFile) {
  if (std::filesystem::exists(bindingsFile)) {
    try {
      defaults_ = ActionBindings::load(bindingsFile, engine_.input());
    } catch (const JsonError& e) {
      Log::error(e.what());
    }
  }
  const PreferenceStore& store = engine_.prefs();
  SettingsValues d;
  QualitySettings::of(engine_).setLevel(store.getInt(kQualityKey, kDefaultQuality), true);
  values_.masterVolume = unit(readFraction(store, "settings.masterVolume", d.masterVolume));
  values_.effectsVolume = unit(readFraction(store, "settings.effectsVolume", d.effectsVolume));
  values_.fullScreen = readSwitch(store, "settings.fullScreen", d.fullScreen);
  values_.vsync = readSwitch(store, "settings.vsync", d.vsync);
  values_.ghost = readSwitch(store, "settings.ghost", d.ghost);
  values_.padDeadZone = std::clamp(readFraction(store, "settings.padDeadZone", d.padDeadZone), 0.0f, 0.9f);
  values_.padSensitivity = std::clamp(readFraction(store, "settings.padSensitivity", d.padSensitivity), 0.25f, 2.0f);
  values_.steerSensitivity = std::clamp(readFraction(store, "settings.steerSensitivity", d.steerSensitivity), 0.25f, 3.0f);
  // Starts from the defaults so that a stored override replaces just its own slot.
  bindings_ = defaults_;
  for (const PlayerAction& a : defaults_.actions())
    for (BindingSlot slot : {BindingSlot::Keys, BindingSlot::Pad}) {
      std::string key = slotKey(a, slot);
      if (!store.hasKey(key)) continue;
      int32_t code = store.getInt(key);
      // The range is checked before the code is used as a KeyCode, and the key's kind must match
      // the slot. Conflicts between stored overrides are not checked here.
      if (code >= 0 && code < kKeyCodeCount && isPadKey(static_cast<KeyCode>(code)) == (slot == BindingSlot::Pad))
        bindings_.setSlot(a.name, slot, {static_cast<KeyCode>(code)});
      else
        Log::error("preference \"" + key + "\" holds no key; the default binding is kept");
    }
  // Called directly rather than through changed, so loading does not mark the settings as needing
  // a write.
  applyAll();
  windowFullScreen_ = Screen::of(engine_).fullScreen;
  // A full screen asked for in an earlier session opens full screen.
  if (values_.fullScreen) Screen::of(engine_).requestFullScreen(true);
}

// Pushes values that can be set again after every change. Full screen is left out and requested
// separately, where it changes, so moving a volume slider sends no new window request.
void PlayerSettings::applyAll() {
  AudioSystem& audio = AudioSystem::of(engine_);
  audio.masterVolume = values_.masterVolume;
  audio.effectsVolume = values_.effectsVolume;
  Screen::of(engine_).vsync = values_.vsync;
  engine_.input().setTuning({values_.padDeadZone, values_.padSensitivity, values_.steerSensitivity});
  bindings_.apply(engine_.input());
}

void PlayerSettings::changed() {
  applyAll();
  // The time is taken at the first unsaved change and later ones do not move it. Changes at 10.0
  // and 10.3 are both timed from 10.0, so steady changes cannot put off the write forever.
  if (!dirty_) dirtySince_ = engine_.clock().unscaledTime;
  dirty_ = true;
}

int PlayerSettings::quality() const { return QualitySettings::of(engine_).level(); }

void PlayerSettings::setQuality(int level) {
  QualitySettings& q = QualitySettings::of(engine_);
  q.setLevel(level, true);
  // Stores the level read back from QualitySettings rather than the argument. This goes to the
  // store at once, outside values_ and the delayed write.
  engine_.prefs().setInt(kQualityKey, q.level());
}

void PlayerSettings::setMasterVolume(float v) {
  values_.masterVolume = unit(v);
  changed();
}

void PlayerSettings::setEffectsVolume(float v) {
  values_.effectsVolume = unit(v);
  changed();
}

void PlayerSettings::setFullScreen(bool on) {
  values_.fullScreen = on;
  Screen::of(engine_).requestFullScreen(on);
  changed();
}

void PlayerSettings::setVsync(bool on) {
  values_.vsync = on;
  changed();
}

void PlayerSettings::setGhost(bool on) {
  values_.ghost = on;
  changed();
}

void PlayerSettings::setPadDeadZone(float v) {
  // A non-finite value is replaced before the clamp, which would pass a NaN on to the input tuning
  // and to lround.
  values_.padDeadZone = std::clamp(std::isfinite(v) ? v : 0.19f, 0.0f, 0.9f);
  changed();
}

void PlayerSettings::setPadSensitivity(float v) {
  values_.padSensitivity = std::clamp(std::isfinite(v) ? v : 1.0f, 0.25f, 2.0f);
  changed();
}

void PlayerSettings::setSteerSensitivity(float v) {
  values_.steerSensitivity = std::clamp(std::isfinite(v) ? v : 1.0f, 0.25f, 3.0f);
  changed();
}

// A refused rebinding changes nothing and schedules no write; conflictWith is passed through for
// the caller's message.
bool PlayerSettings::rebind(const std::string& action, KeyCode key, std::string* conflictWith) {
  if (!bindings_.rebind(action, key, conflictWith)) return false;
  changed();
  return true;
}

void PlayerSettings::resetToDefaults() {
  // Remembered before values_ is overwritten, so the window gets a request only if the reset
  // really changes full screen.
  bool wasFull = values_.fullScreen;
  values_ = SettingsValues{};
  bindings_ = defaults_;
  if (wasFull != values_.fullScreen) Screen::of(engine_).requestFullScreen(values_.fullScreen);
  setQuality(kDefaultQuality);
  changed();
}

void PlayerSettings::storeAll() {
  PreferenceStore& store = engine_.prefs();
  writeFraction(store, "settings.masterVolume", values_.masterVolume);
  writeFraction(store, "settings.effectsVolume", values_.effectsVolume);
  store.setInt("settings.fullScreen", values_.fullScreen ? 1 : 0);
  store.setInt("settings.vsync", values_.vsync ? 1 : 0);
  store.setInt("settings.ghost", values_.ghost ? 1 : 0);
  writeFraction(store, "settings.padDeadZone", values_.padDeadZone);
  writeFraction(store, "settings.padSensitivity", values_.padSensitivity);
  writeFraction(store, "settings.steerSensitivity", values_.steerSensitivity);
  for (const PlayerAction& a : bindings_.actions()) {
    const PlayerAction* d = defaults_.find(a.name);
    for (BindingSlot slot : {BindingSlot::Keys, BindingSlot::Pad}) {
      std::string key = slotKey(a, slot);
      // A slot equal to its default has its key deleted, so later edits to the bindings file reach
      // the player. The comparison covers the whole list: with defaults Up and W, a rebinding to
      // Up alone still counts as an override and is stored. After resetToDefaults every slot
      // matches, and the overrides are removed.
      if (d && d->slot(slot) == a.slot(slot))
        store.deleteKey(key);
      else if (!a.slot(slot).empty())
        store.setInt(key, static_cast<int32_t>(a.slot(slot).front()));
    }
  }
}

void PlayerSettings::flush() {
  if (!dirty_) return;
  dirty_ = false;
  storeAll();
}

// Has to run regularly for delayed writes to happen; otherwise they wait for flush or the
// destructor.
void PlayerSettings::endFrame() {
  // The window's own full-screen keys (F11, Alt+Enter) count as the player's choice.
  const Screen& screen = Screen::of(engine_);
  // Compares with the window state last seen, so a switch is handled once. When the window follows
  // a request from setFullScreen, values_ already agrees and nothing is marked for writing.
  if (screen.fullScreen != windowFullScreen_) {
    windowFullScreen_ = screen.fullScreen;
    if (!screen.fullScreenRequested && values_.fullScreen != screen.fullScreen) {
      values_.fullScreen = screen.fullScreen;
      // Uses changed and not setFullScreen, because the window has already switched and needs no
      // request.
      changed();
    }
  }
  if (dirty_ && engine_.clock().unscaledTime - dirtySince_ >= kWriteDelay) flush();
}

}  // namespace skidpad
