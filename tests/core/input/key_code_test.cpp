// Key names: every key survives a round trip through its name, and the names
// scenes use resolve to the expected keys.
#include "core/input/key_code.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace skidpad {
namespace {

// Checks the mapping between keys and names both ways, then the lookup of names and button numbers
// that have no key. The first test walks the whole enum, and the others pin single entries, since
// a consistent round trip would not notice two swapped names.
TEST(KeyCode, EveryKeyHasAUniqueNameThatLeadsBackToIt) {
  std::set<std::string> seen;
  // The cast relies on the key values running from 0 to kKeyCodeCount - 1 without gaps.
  for (int i = 0; i < kKeyCodeCount; ++i) {
    auto key = static_cast<KeyCode>(i);
    std::string name(keyName(key));
    ASSERT_FALSE(name.empty()) << i;
    // insert reports false in second when the name is already there, which exposes two keys
    // sharing a name.
    EXPECT_TRUE(seen.insert(name).second) << name;
    EXPECT_EQ(keyFromName(name), key) << name;
  }
}

TEST(KeyCode, NamesUsedByTheGameResolve) {
  struct Case {
    const char* name;
    KeyCode key;
  };
  // Return and the keypad's Enter are separate keys. The last two rows show that letter case is
  // ignored.
  const Case cases[] = {
      {"p", KeyCode::P},
      {"f9", KeyCode::F9},
      {"0", KeyCode::Alpha0},
      {"escape", KeyCode::Escape},
      {"return", KeyCode::Return},
      {"enter", KeyCode::KeypadEnter},
      {"left alt", KeyCode::LeftAlt},
      {"right ctrl", KeyCode::RightControl},
      {"joystick button 0", KeyCode::JoystickButton0},
      {"joystick button 8", KeyCode::JoystickButton8},
      {"joystick button 19", KeyCode::JoystickButton19},
      {"mouse 1", KeyCode::Mouse1},
      {"F9", KeyCode::F9},
      {"Joystick Button 3", KeyCode::JoystickButton3},
  };
  for (const Case& c : cases) EXPECT_EQ(keyFromName(c.name), c.key) << c.name;
}

TEST(KeyCode, UnknownNamesAreRefused) {
  // Near misses: a number just past the end, a stray or missing space, and a prefix without its
  // number.
  for (const char* name : {"", "joystick button 20", "f13", "mouse 3", " a", "leftshift", "joystick button"}) {
    EXPECT_EQ(keyFromName(name), std::nullopt) << name;
  }
}

TEST(KeyCode, NumberedButtonsMapOntoTheirKeys) {
  EXPECT_EQ(joystickButtonKey(9), KeyCode::JoystickButton9);
  EXPECT_EQ(mouseButtonKey(2), KeyCode::Mouse2);
  EXPECT_EQ(joystickButtonKey(20), std::nullopt);
  EXPECT_EQ(mouseButtonKey(-1), std::nullopt);
}

}  // namespace
}  // namespace skidpad
