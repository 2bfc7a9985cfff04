// Action bindings: the file, conflicts, rebinding and applying to the input.
#include "core/settings/action_bindings.h"

#include "core/input/input.h"
#include "core/serial/located_json.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <map>

namespace skidpad {
namespace {

// An absent field gives an empty list, so an action may leave out "keys" or "pad". File order and
// repeated names are kept.
std::vector<KeyCode> readKeys(const LocatedJson& doc, const nlohmann::json& action, const char* field) {
  std::vector<KeyCode> out;
  if (!action.contains(field)) return out;
  const nlohmann::json& list = action.at(field);
  if (!list.is_array()) doc.fail(list, std::string("\"") + field + "\" must be an array of key names");
  for (const nlohmann::json& k : list) {
    // An element that is not a string ends up as nullopt like an unknown name does, so both are
    // reported at the element's own line.
    auto key = k.is_string() ? keyFromName(k.get<std::string>()) : std::nullopt;
    if (!key) doc.fail(k, "unknown key " + k.dump());
    out.push_back(*key);
  }
  return out;
}

bool contains(const std::vector<KeyCode>& keys, KeyCode k) { return std::find(keys.begin(), keys.end(), k) != keys.end(); }

}  // namespace

// Both ends count, and the test relies on the joystick button codes lying next to each other in
// KeyCode.
bool isPadKey(KeyCode key) { return key >= KeyCode::JoystickButton0 && key <= KeyCode::JoystickButton19; }

ActionBindings ActionBindings::load(const std::string& path, const Input& input) {
  LocatedJson doc = loadLocatedJson(path);
  const nlohmann::json& root = doc.value;
  if (!root.is_object() || !root.contains("actions") || !root.at("actions").is_array())
    doc.fail(root, "expected {\"actions\": [...]}");
  ActionBindings out;
  for (const nlohmann::json& a : root.at("actions")) {
    if (!a.is_object() || !a.contains("name") || !a.at("name").is_string())
      doc.fail(a, "an action needs a \"name\"");
    PlayerAction action;
    action.name = a.at("name").get<std::string>();
    // Keeps names unique among the actions added so far. find returns the first match, so a second
    // entry of the same name could not be reached.
    if (out.find(action.name)) doc.fail(a, "action \"" + action.name + "\" is listed twice");
    action.label = a.value("label", action.name);
    action.button = a.value("button", "");
    action.axis = a.value("axis", "");
    // Only the sign matters: -3 becomes -1, while 0 and a missing field become 1.
    action.direction = a.value("direction", 1) < 0 ? -1 : 1;
    // The two tests are equal when both targets are given or both are missing. Exactly one is set
    // afterwards, which lets apply choose by the button name alone.
    if (action.button.empty() == action.axis.empty()) doc.fail(a, "an action names either a \"button\" or an \"axis\"");
    if (!action.button.empty() && !input.buttonBinding(action.button))
      doc.fail(a.at("button"), "unknown input button \"" + action.button + "\"");
    // An axis that exists but has a source other than Keys is refused as well, because apply hands
    // it lists of keys.
    if (!action.axis.empty()) {
      const DeviceAxisBinding* axis = input.axisBinding(action.axis);
      if (!axis || axis->source != AxisSource::Keys) doc.fail(a.at("axis"), "unknown keyboard axis \"" + action.axis + "\"");
    }
    action.keys = readKeys(doc, a, "keys");
    action.pad = readKeys(doc, a, "pad");
    out.actions_.push_back(std::move(action));
  }
  return out;
}

const PlayerAction* ActionBindings::find(std::string_view name) const {
  auto it = std::find_if(actions_.begin(), actions_.end(), [&](const PlayerAction& a) { return a.name == name; });
  return it == actions_.end() ? nullptr : &*it;
}

// The cast only removes the const that find adds: this method is not const, so the actions are not
// either.
PlayerAction* ActionBindings::findMutable(std::string_view name) { return const_cast<PlayerAction*>(find(name)); }

// Both slots of the other actions are searched. The asking action is skipped, so it can be rebound
// to a key it already holds.
const PlayerAction* ActionBindings::conflict(std::string_view action, KeyCode key) const {
  for (const PlayerAction& a : actions_)
    if (a.name != action && (contains(a.keys, key) || contains(a.pad, key))) return &a;
  return nullptr;
}

// An unknown action returns false with conflictWith untouched, whereas a conflict fills it with
// the other action's label, not its name.
bool ActionBindings::rebind(std::string_view action, KeyCode key, std::string* conflictWith) {
  PlayerAction* a = findMutable(action);
  if (!a) return false;
  if (const PlayerAction* other = conflict(action, key)) {
    if (conflictWith) *conflictWith = other->label;
    return false;
  }
  // The whole list is replaced: with keys Up and W, binding T leaves just T, and the pad slot
  // stays as it was.
  a->slot(isPadKey(key) ? BindingSlot::Pad : BindingSlot::Keys) = {key};
  return true;
}

void ActionBindings::setSlot(std::string_view action, BindingSlot slot, std::vector<KeyCode> keys) {
  if (PlayerAction* a = findMutable(action)) a->slot(slot) = std::move(keys);
}

// Keys are gathered per target first, since several actions may share a button or an axis side.
// Each target is then set once with the joined list, even when that list is empty.
void ActionBindings::apply(Input& input) const {
  std::map<std::string, std::vector<KeyCode>> buttons;
  std::map<std::string, std::pair<std::vector<KeyCode>, std::vector<KeyCode>>> axes;
  for (const PlayerAction& a : actions_) {
    std::vector<KeyCode>& into = !a.button.empty() ? buttons[a.button]
                                 : a.direction < 0 ? axes[a.axis].first
                                                   : axes[a.axis].second;
    into.insert(into.end(), a.keys.begin(), a.keys.end());
    into.insert(into.end(), a.pad.begin(), a.pad.end());
  }
  for (auto& [name, keys] : buttons) input.setButtonKeys(name, keys);
  // An axis named by actions of one direction still passes both sides, the other one as an empty
  // list.
  for (auto& [name, sides] : axes) input.setAxisKeys(name, sides.first, sides.second);
}

std::string keyLabel(KeyCode key) {
  // The common pad layout of the window's controller mapping.
  static constexpr const char* kPad[] = {"A",  "B",  "X",     "Y",       "LB",        "RB",        "Back",
                                         "Start", "L3", "R3", "Guide", "D-pad up", "D-pad down", "D-pad left",
                                         "D-pad right"};
  int pad = static_cast<int>(key) - static_cast<int>(KeyCode::JoystickButton0);
  // The table names buttons 0 to 14, so 15 to 19 read "pad 15" to "pad 19".
  if (isPadKey(key)) return pad < static_cast<int>(std::size(kPad)) ? kPad[pad] : "pad " + std::to_string(pad);
  std::string name(keyName(key));
  // The cast to unsigned char is needed because toupper is undefined for negative char values.
  if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

std::string keyListText(const std::vector<KeyCode>& keys) {
  if (keys.empty()) return "none";
  std::string out;
  for (KeyCode k : keys) out += (out.empty() ? "" : ", ") + keyLabel(k);
  return out;
}

}  // namespace skidpad
