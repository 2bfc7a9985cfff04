// SettingsMenu: its rows, rebinding and back.
#include "ui/settings_menu.h"

#include "core/engine/engine.h"
#include "core/registry/type_registry.h"
#include "core/render/quality_settings.h"
#include "core/settings/player_settings.h"
#include "core/ui/ui_button.h"
#include "core/ui/ui_dropdown.h"
#include "core/ui/ui_focus_scope.h"
#include "core/ui/ui_image.h"
#include "core/ui/ui_slider.h"
#include "core/ui/ui_system.h"
#include "core/ui/ui_text.h"
#include "navigation/back_key.h"
#include "ui/quality.h"

#include <cmath>

namespace skidpad {
namespace {

// Builds the settings screen in code once, then runs it from onFrame. The add functions connect
// each widget's listener to a setter and push a closure onto refreshers_, and refreshAll runs
// those closures to write the current settings into the widgets. Rebinding starts in listenFor,
// which fills listenAction_, and ends in captureKey, which onFrame calls while that string is not
// empty. Opening, closing and rebinding each record a frame number, so that one key press is not
// used twice.
constexpr Rgba kInk{0.92f, 0.94f, 1, 1};
constexpr Rgba kPanel{0.05f, 0.07f, 0.11f, 0.94f};
constexpr Rgba kButton{0.2f, 0.27f, 0.38f, 1};

// x and y place the widget's upper left corner relative to the middle, with y growing downwards:
// the panel at -620, -330 with a size of 1240 by 660 is therefore centred.
template <class T>
T& place(Object& o, float x, float y, float w, float h) {
  T& c = o.addComponent<T>();
  c.anchor = "middleCenter";
  c.x = x;
  c.y = y;
  c.width = w;
  c.height = h;
  return c;
}

UiText& text(Object& o, float x, float y, float w, float h, std::string s, int size, std::string align = "middleLeft") {
  UiText& t = place<UiText>(o, x, y, w, h);
  t.text = std::move(s);
  t.fontSize = size;
  t.color = kInk;
  t.alignment = std::move(align);
  return t;
}

UiButton& button(Object& o, float x, float y, float w, float h, std::string s) {
  UiButton& b = place<UiButton>(o, x, y, w, h);
  b.text = std::move(s);
  b.fontSize = 20;
  b.color = kButton;
  b.textColor = kInk;
  return b;
}

// Rounds instead of truncating: 0.456 gives "46%", where a plain cast would give "45%".
std::string percent(float v) { return std::to_string(static_cast<int>(std::lround(v * 100))) + "%"; }

}  // namespace

void SettingsMenu::describe(TypeBuilder<SettingsMenu>& b) {
  b.field("returnTo", &SettingsMenu::returnTo)
      .field("suspendWhileOpen", &SettingsMenu::suspendWhileOpen)
      .state("status", &SettingsMenu::status_)
      .state("listening", &SettingsMenu::listenAction_)
      .operation("Open", &SettingsMenu::Open)
      .operation("Close", &SettingsMenu::Close)
      .operation("ResetToDefaults", &SettingsMenu::ResetToDefaults);
}

void SettingsMenu::Open() {
  object().setActive(true);
  if (Object* r = returnTo.get()) r->setActive(false);
}

void SettingsMenu::Close() {
  // Only the first call sets the frame. Called in frame 100 it stores 101, and a second call
  // before the screen closes does not push that back.
  if (closeAt_ < 0) closeAt_ = engine().clock().frameCount + 1;
}

void SettingsMenu::closeNow() {
  closeAt_ = -1;
  // Switching the object off leads to onDisable, which switches the suspended objects back on.
  object().setActive(false);
  if (Object* r = returnTo.get()) r->setActive(true);
}

void SettingsMenu::onEnable() {
  openedAt_ = engine().clock().frameCount;
  // Drops a close that was still pending when something else switched the object off; otherwise
  // the reopened screen would close at once.
  closeAt_ = -1;
  for (Ref<Object>& o : suspendWhileOpen)
    if (Object* obj = o.get()) obj->setActive(false);
  // On the first showing the rows do not exist yet; beforeFirstFrame builds and fills them.
  if (built_) refreshAll();
}

void SettingsMenu::onDisable() {
  // The screen can also be switched off from outside, as PauseMenu::show does, so an unfinished
  // wait for a key is dropped here and not in Close.
  listenAction_.clear();
  for (Ref<Object>& o : suspendWhileOpen)
    if (Object* obj = o.get()) obj->setActive(true);
}

void SettingsMenu::beforeFirstFrame() {
  build();
  refreshAll();
}

Object& SettingsMenu::addRow(const std::string& name, const std::string& label, float x, float y) {
  // Each row is a child of this object, so it appears and disappears with the screen.
  Object& row = engine().createObject(name, &transform());
  text(row, x, y, 240, 40, label, 22);
  return row;
}

void SettingsMenu::addSlider(const std::string& name, const std::string& label, float y, float lo, float hi,
                             std::function<float()> get, std::function<void(float)> set) {
  Object& row = addRow(name, label, -590, y);
  UiSlider& s = place<UiSlider>(row, -330, y + 10, 250, 20);
  s.minValue = lo;
  s.maxValue = hi;
  UiText& v = text(row, -64, y, 80, 40, "", 20, "middleRight");
  // Fractions of 0..1 read as percentages, the rest as factors.
  auto show = [value = Ref<UiText>(&v), get, percents = lo == 0 && hi <= 1] {
    // A factor of 1.25 prints as "1.250000" and is cut to "1.25"; 0.5 on the dead zone's range of
    // 0 to 0.9 shows as "50%".
    if (UiText* t = value.get()) t->text = percents ? percent(get()) : std::to_string(get()).substr(0, 4);
  };
  s.onValueChanged.addListener([set, show](float value) {
    set(value);
    // Reads the setting back through `get` instead of printing `value`, so the label shows what
    // the setting holds after the setter ran.
    show();
  });
  refreshers_.push_back([slider = Ref<UiSlider>(&s), get, show] {
    if (UiSlider* sl = slider.get()) sl->setValue(get());
    show();
  });
}

void SettingsMenu::addToggle(const std::string& name, const std::string& label, float y, std::function<bool()> get,
                             std::function<void(bool)> set) {
  Object& row = addRow(name, label, -590, y);
  UiButton& b = button(row, -330, y + 2, 250, 36, "");
  b.onClick.addListener([get, set] { set(!get()); });
  refreshers_.push_back([toggle = Ref<UiButton>(&b), get] {
    if (UiButton* t = toggle.get()) t->text = get() ? "On" : "Off";
  });
}

void SettingsMenu::addBindingRow(const PlayerAction& action, float y) {
  Object& row = addRow("Bind " + action.name, action.label, 20, y);
  // The closures below outlive this call, so they keep a copy of the name and look the action up
  // again on each refresh instead of holding on to `action`.
  std::string name = action.name;
  for (BindingSlot slot : {BindingSlot::Keys, BindingSlot::Pad}) {
    bool keys = slot == BindingSlot::Keys;
    UiButton& b = button(row, keys ? 230.0f : 420.0f, y + 3, keys ? 180.0f : 180.0f, 34, "");
    b.fontSize = 17;
    Ref<SettingsMenu> self(this);
    b.onClick.addListener([self, name, slot] {
      if (SettingsMenu* me = self.get()) me->listenFor(name, slot);
    });
    refreshers_.push_back([toggle = Ref<UiButton>(&b), name, slot, self] {
      SettingsMenu* me = self.get();
      // A null `me` gives a null `a`, so the check below also covers the uses of `me` after it.
      const PlayerAction* a = me ? PlayerSettings::of(me->engine()).bindings().find(name) : nullptr;
      UiButton* t = toggle.get();
      if (!t || !a) return;
      bool waiting = me->listenAction_ == name && me->listenSlot_ == slot;
      t->text = waiting ? "press..." : keyListText(a->slot(slot));
    });
  }
}

void SettingsMenu::build() {
  built_ = true;
  object().addComponent<UiFocusScope>();
  addBackdrop();
  addGeneralRows();
  float y = -226;
  for (const PlayerAction& a : PlayerSettings::of(engine()).bindings().actions()) {
    addBindingRow(a, y);
    // Rows start at -226 and step by 42, so the tenth begins at 152 and ends above the status line
    // at 196. An eleventh would begin at 194 and run into it.
    y += 42;
  }
  addButtons();
}

void SettingsMenu::addBackdrop() {
  Object& back = engine().createObject("Backdrop", &transform());
  place<UiImage>(back, -2000, -2000, 4000, 4000).color = Rgba{0, 0, 0, 0.55f};
  place<UiImage>(back, -620, -330, 1240, 660).color = kPanel;
  text(back, -600, -320, 1200, 56, "SETTINGS", 44, "middleCenter").color = Rgba{1, 0.76f, 0.17f, 1};
  text(back, 20, -262, 200, 30, "Controls", 22);
  text(back, 230, -262, 180, 30, "Keyboard", 18, "middleCenter");
  text(back, 420, -262, 180, 30, "Game pad", 18, "middleCenter");
}

void SettingsMenu::addGeneralRows() {
  // The closures below capture this reference, so the PlayerSettings object must outlive the
  // screen's widgets and refreshers.
  PlayerSettings& ps = PlayerSettings::of(engine());
  float y = -250;
  Object& quality = addRow("Quality", "Quality", -590, y);
  // The dropdown goes on the row before Dropd does, because Dropd::onCreate looks for it on its
  // own object and connects nothing if there is none.
  UiDropdown& d = place<UiDropdown>(quality, -330, y + 2, 250, 36);
  d.options = QualitySettings::of(engine()).names();
  d.fontSize = 20;
  // The game's own quality components: Dropd keeps the choice, SetQ applies it.
  quality.addComponent<Dropd>();
  SetQ& setQ = quality.addComponent<SetQ>();
  d.onValueChanged.addListener([q = Ref<SetQ>(&setQ)](int v) {
    if (SetQ* s = q.get()) s->SetQuality(v);
  });
  refreshers_.push_back([dd = Ref<UiDropdown>(&d), &ps] {
    if (UiDropdown* x = dd.get()) x->setValue(ps.quality());
  });
  // Fetches the values anew on each call, so the getters read the present settings and not those
  // from when the screen was built.
  auto v = [&ps] { return ps.values(); };
  // Each `y += 50` moves one row down before the row is placed: this one lands at -200 and the
  // last, the ghost, at 150. Rows must stay in this order to keep their places.
  addSlider("Master Volume", "Master volume", y += 50, 0, 1, [v] { return v().masterVolume; },
            [&ps](float x) { ps.setMasterVolume(x); });
  addSlider("Effects Volume", "Effects volume", y += 50, 0, 1, [v] { return v().effectsVolume; },
            [&ps](float x) { ps.setEffectsVolume(x); });
  addToggle("Full Screen", "Full screen", y += 50, [v] { return v().fullScreen; },
            [&ps](bool on) { ps.setFullScreen(on); });
  addToggle("Vsync", "Vertical sync", y += 50, [v] { return v().vsync; }, [&ps](bool on) { ps.setVsync(on); });
  addSlider("Dead Zone", "Pad dead zone", y += 50, 0, 0.9f, [v] { return v().padDeadZone; },
            [&ps](float x) { ps.setPadDeadZone(x); });
  addSlider("Pad Sensitivity", "Pad sensitivity", y += 50, 0.25f, 2, [v] { return v().padSensitivity; },
            [&ps](float x) { ps.setPadSensitivity(x); });
  addSlider("Steer Sensitivity", "Steering sensitivity", y += 50, 0.25f, 3, [v] { return v().steerSensitivity; },
            [&ps](float x) { ps.setSteerSensitivity(x); });
  addToggle("Ghost", "Ghost of best run", y += 50, [v] { return v().ghost; }, [&ps](bool on) { ps.setGhost(on); });
}

void SettingsMenu::addButtons() {
  Object& bottom = engine().createObject("Buttons", &transform());
  statusText_ = Ref<UiText>(&text(bottom, -600, 196, 1200, 36, "", 22, "middleCenter"));
  Ref<SettingsMenu> self(this);
  button(bottom, -270, 250, 250, 52, "Reset to defaults").onClick.addListener([self] {
    if (SettingsMenu* me = self.get()) me->ResetToDefaults();
  });
  button(bottom, 20, 250, 250, 52, "Back").onClick.addListener([self] {
    if (SettingsMenu* me = self.get()) me->Close();
  });
}

void SettingsMenu::refreshAll() {
  for (auto& refresh : refreshers_) refresh();
}

void SettingsMenu::setStatus(std::string s) {
  // The string is stored even when the text widget is not there, so status() can still report it.
  status_ = std::move(s);
  if (UiText* t = statusText_.get()) t->text = status_;
}

void SettingsMenu::ResetToDefaults() {
  // Ends any wait before the refresh, so that the waiting button shows its keys again and not
  // "press...".
  listenAction_.clear();
  PlayerSettings::of(engine()).resetToDefaults();
  refreshAll();
  setStatus("Every setting is back to its default.");
}

void SettingsMenu::listenFor(const std::string& action, BindingSlot slot) {
  const PlayerAction* a = PlayerSettings::of(engine()).bindings().find(action);
  // An unknown action changes nothing, and a wait already under way goes on.
  if (!a) return;
  // Replaces an earlier wait, if any. The refresh below then puts the earlier button's keys back
  // and marks the new one with "press...".
  listenAction_ = action;
  listenSlot_ = slot;
  listenSince_ = engine().clock().frameCount;
  setStatus(std::string("Press a ") + (slot == BindingSlot::Keys ? "key" : "game-pad button") + " for " + a->label +
            " (Escape to keep it)");
  refreshAll();
}

void SettingsMenu::captureKey() {
  // Comes ahead of the returns, so navigation is held on each frame of the wait, including the one
  // that takes the key.
  UiSystem::of(engine()).holdNavigation();
  // The press that started the wait is not the new binding.
  if (engine().clock().frameCount == listenSince_) return;
  std::optional<KeyCode> key = engine().input().anyKeyDown();
  // Mouse buttons leave the wait running, so a click on another binding can move the wait there
  // through listenFor.
  if (!key || *key == KeyCode::Mouse0 || *key == KeyCode::Mouse1 || *key == KeyCode::Mouse2) return;
  // Emptying listenAction_ ends the wait whatever happens next: a refused key needs a new click on
  // the binding. The refresh then shows the old keys again.
  std::string action = std::exchange(listenAction_, {});
  refreshAll();
  // Tested before the slot check, so Escape also ends a wait for a pad button, and it cannot be
  // bound from here.
  if (*key == KeyCode::Escape) {
    setStatus("Binding kept.");
    return;
  }
  // Refuses a mismatch in either direction: a keyboard key for the Pad slot compares false with
  // true, a pad button for the Keys slot true with false.
  if (isPadKey(*key) != (listenSlot_ == BindingSlot::Pad)) {
    setStatus(std::string("That slot takes a ") + (listenSlot_ == BindingSlot::Pad ? "game-pad button." : "key."));
    return;
  }
  PlayerSettings& ps = PlayerSettings::of(engine());
  std::string other;
  const PlayerAction* a = ps.bindings().find(action);
  if (!ps.rebind(action, *key, &other)) {
    setStatus(keyLabel(*key) + " is already bound to " + other + "; nothing changed.");
    return;
  }
  // The refresh above ran before the rebind and showed the old keys, so a second one is needed.
  refreshAll();
  setStatus(a->label + " is now " + keyLabel(*key) + ".");
}

void SettingsMenu::onFrame() {
  // A close waits for the next frame, so the key that closed the screen is not
  // also seen by the objects it switches back on.
  if (closeAt_ >= 0) {
    if (engine().clock().frameCount >= closeAt_) closeNow();
    // While a close is pending no input is handled, neither a binding key nor another back press.
    return;
  }
  if (listening()) {
    captureKey();
    // Returns even when captureKey has just ended the wait; otherwise the Escape that keeps a
    // binding would also close the screen in the same frame.
    return;
  }
  // The press that opened the screen does not close it.
  if (engine().clock().frameCount != openedAt_ && backKeyOrGamepadDown(engine().input())) Close();
}

}  // namespace skidpad
