// The bindings file: a broken one is refused with its line, the player's
// stored overrides replace one slot each, and a stored value that is no key
// keeps the default.
#include "core/input/input.h"
#include "core/log.h"
#include "core/prefs/preference_store.h"
#include "core/serial/located_json.h"
#include "core/settings/action_bindings.h"
#include "core/settings/player_settings.h"
#include "support/probe.h"

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

// Reads actions from a bindings file and checks what reaches the engine's Input.
// ActionBindings::load tests each name against the buttons, axes and keys that Input knows, and
// throws on a fault. PlayerSettings::load adds the stored overrides, passes the result to Input,
// and logs faults instead of throwing. Preferences therefore have to be set before it is called.
const char* kGood = R"({"actions": [
  {"name": "throttle", "label": "Throttle", "axis": "Vertical", "direction": 1, "keys": ["up"], "pad": ["joystick button 5"]},
  {"name": "camera", "label": "Camera", "button": "C", "keys": ["c"]}
]})";

TEST(ActionBindingsFile, BrokenFilesAreRefusedWithTheirLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  for (const Case& c : {
           Case{R"({"actions": [{"name": "a", "button": "C", "keys": ["nokey"]}]})", "unknown key \"nokey\""},
           Case{R"({"actions": [{"name": "a", "button": "Nitro"}]})", "unknown input button \"Nitro\""},
           Case{R"({"actions": [{"name": "a", "axis": "Mouse X"}]})", "unknown keyboard axis \"Mouse X\""},
           Case{R"({"actions": [{"name": "a", "button": "C", "axis": "Vertical"}]})", "either a \"button\" or an \"axis\""},
           Case{R"({"actions": [{"name": "a", "button": "C"},
{"name": "a", "button": "Jump"}]})", ":2: action \"a\" is listed twice"},
           Case{R"({"keys": []})", "expected {\"actions\": [...]}"},
       }) {
    SCOPED_TRACE(c.text);
    std::string dir = writeTree({{"bindings.json", c.text}});
    Input input;
    try {
      ActionBindings::load(dir + "/bindings.json", input);
      ADD_FAILURE() << "accepted";
    } catch (const JsonError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
}

TEST(ActionBindingsFile, AppliesTheActionsAndStoredOverridesAndSkipsABrokenOne) {
  TestEngine t;
  // An override is kept under the action's name and slot as the number of its KeyCode. This one
  // replaces "up" in the key slot and leaves the pad slot alone.
  t->prefs().setInt("bind.throttle.key", static_cast<int32_t>(KeyCode::I));
  // This is a real KeyCode but a pad button, so it is turned down for the key slot and "c" stays.
  t->prefs().setInt("bind.camera.key", static_cast<int32_t>(KeyCode::JoystickButton2));
  std::string dir = writeTree({{"bindings.json", kGood}});
  Log::clear();
  PlayerSettings& ps = PlayerSettings::of(*t);
  ps.load(dir + "/bindings.json");
  EXPECT_EQ(ps.bindings().find("throttle")->keys, std::vector<KeyCode>{KeyCode::I});
  EXPECT_EQ(ps.bindings().find("throttle")->pad, std::vector<KeyCode>{KeyCode::JoystickButton5});
  EXPECT_EQ(ps.bindings().find("camera")->keys, std::vector<KeyCode>{KeyCode::C}) << "a pad button is no key";
  ASSERT_FALSE(Log::lines().empty());
  EXPECT_EQ(Log::lines().back().text, "preference \"bind.camera.key\" holds no key; the default binding is kept");
  // Direction 1 puts the action on the positive side of the axis, with its keys first and its pad
  // buttons after them.
  EXPECT_EQ(t->input().axisBinding("Vertical")->positive, (std::vector<KeyCode>{KeyCode::I, KeyCode::JoystickButton5}));
  EXPECT_EQ(t->input().buttonBinding("C")->keys, std::vector<KeyCode>{KeyCode::C});
}

TEST(ActionBindingsFile, ABrokenFileLeavesTheEngineKeys) {
  TestEngine t;
  std::string dir = writeTree({{"bindings.json", "{\"actions\": [}"}});
  Log::clear();
  // No exception leaves this call: the fault becomes an error line, the action list stays empty,
  // and button C keeps the key that Input started with.
  PlayerSettings::of(*t).load(dir + "/bindings.json");
  ASSERT_FALSE(Log::lines().empty());
  EXPECT_EQ(Log::lines().back().level, LogLevel::Error);
  EXPECT_TRUE(PlayerSettings::of(*t).bindings().actions().empty());
  EXPECT_EQ(t->input().buttonBinding("C")->keys, std::vector<KeyCode>{KeyCode::C});
}

}  // namespace
}  // namespace skidpad::test
