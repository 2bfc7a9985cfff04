// Reading and replaying input timelines. Every refusal names the file and the
// line of the offending value.
#include "core/input/input_script.h"

#include "core/input/input_bindings.h"
#include "core/serial/located_json.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace skidpad {
namespace {

using nlohmann::json;

// The kinds of event, each with the fields it allows besides "t".
struct EventKind {
  // Both the field whose presence selects the kind and the field that holds its main value.
  const char* name;
  // Allowed, not required: readChange() decides which of them must be there.
  std::vector<const char*> fields;
};

// Used to recognise an event's kind and to refuse stray fields. Each kind also needs its branch in
// readChange(), where an unmatched one would be read as a touch. Keep the array size equal to the
// number of entries: a spare element would have a null name.
const std::array<EventKind, 11> kKinds = {{
    {"key", {"down"}},
    {"button", {"down"}},
    {"axis", {"value"}},
    {"gamepad_axis", {"value"}},
    {"mouse_motion", {}},
    {"scroll", {}},
    {"virtual_axis", {"value"}},
    {"virtual_button", {"down"}},
    {"pointer", {"down"}},
    {"touch", {"pos", "phase"}},
    {"text", {}},
}};

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

std::string formatTime(double t) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", t);
  return text;
}

}  // namespace

// Checks a parsed timeline and turns it into events.
class InputScriptReader {
 public:
  // Keeps a reference, so the document must outlive the reader.
  explicit InputScriptReader(const LocatedJson& doc) : doc_(doc) {}

  InputScript read() { return read(doc_.value); }

  // `root` may be the whole document or a timeline nested in it, but it must belong to doc_, which
  // is where fail() looks up lines. The first bad event ends the reading with an exception, so no
  // partial script is returned.
  InputScript read(const json& root) {
    if (!root.is_array()) fail(root, "an input timeline must be a JSON array of events");
    InputScript script;
    double last = 0;
    for (const json& event : root) {
      InputScript::Event e = readEvent(event);
      // Equal times pass and keep their order in the file: t values 1, 1, 0.5 are refused only at
      // the third. applyUntil() relies on this order, because it stops at the first event that is
      // not yet due.
      if (e.t < last) {
        fail(event.at("t"), "events must be in time order: t " + formatTime(e.t) + " comes after t " + formatTime(last));
      }
      last = e.t;
      script.events_.push_back(std::move(e));
    }
    return script;
  }

 private:
  // Being noreturn, it lets callers use a value straight after its check, as readChange() does
  // with *key.
  [[noreturn]] void fail(const json& node, const std::string& what) const {
    throw InputScriptError(doc_.file + ":" + std::to_string(doc_.line(node)) + ": " + what);
  }

  // Settles the time, the single kind and the permitted fields before readChange() looks at the
  // values.
  InputScript::Event readEvent(const json& event) const {
    if (!event.is_object()) fail(event, "an event must be a JSON object");
    double t = numberField(event, "t");
    if (t < 0) fail(event.at("t"), "\"t\" must not be negative");

    const EventKind* kind = nullptr;
    for (const EventKind& k : kKinds) {
      if (!event.contains(k.name)) continue;
      // The later kind in table order is the one blamed: an event with both "key" and "text" is
      // refused at the line of "text".
      if (kind) fail(event.at(k.name), "an event has one kind, but this one has both " + inQuotes(kind->name) + " and " + inQuotes(k.name));
      kind = &k;
    }
    if (!kind) {
      fail(event, "the event needs one of \"key\", \"button\", \"axis\", \"gamepad_axis\", \"mouse_motion\", \"scroll\", "
                  "\"virtual_axis\", \"virtual_button\", \"pointer\", \"touch\", \"text\"");
    }
    // Catches misspelled fields. Without this, a pointer event with a mistyped "down" would pass
    // as a plain move, since that field is optional.
    for (auto it = event.begin(); it != event.end(); ++it) {
      const std::string& field = it.key();
      bool known = field == "t" || field == kind->name;
      for (const char* allowed : kind->fields) known = known || field == allowed;
      if (!known) fail(it.value(), "unknown field " + inQuotes(field) + " in a " + inQuotes(kind->name) + " event");
    }
    return InputScript::Event{t, readChange(event, kind->name)};
  }

  // `kind` must be a name from kKinds. Keys, buttons and device axes are checked against the known
  // names; virtual axes and buttons are taken under whatever name the event gives.
  InputScript::Change readChange(const json& event, const std::string& kind) const {
    if (kind == "key") {
      std::string name = textField(event, "key");
      auto key = keyFromName(name);
      if (!key) fail(event.at("key"), "unknown key name " + inQuotes(name));
      return KeyChange{*key, boolField(event, "down")};
    }
    if (kind == "button") {
      std::string name = textField(event, "button");
      if (!isInputButtonName(name)) fail(event.at("button"), "unknown input button " + inQuotes(name));
      return ButtonChange{name, boolField(event, "down")};
    }
    if (kind == "axis") {
      std::string name = textField(event, "axis");
      if (!isDeviceAxisName(name)) fail(event.at("axis"), "unknown device axis " + inQuotes(name));
      // Only an explicit null lifts the override. A missing "value" goes on to numberField() and
      // is refused there.
      if (event.contains("value") && event.at("value").is_null()) return AxisChange{name, std::nullopt};
      return AxisChange{name, static_cast<float>(numberField(event, "value", " or null"))};
    }
    if (kind == "gamepad_axis") {
      std::string name = textField(event, "gamepad_axis");
      if (!isDeviceAxisName(name)) fail(event.at("gamepad_axis"), "unknown device axis " + inQuotes(name));
      return GamepadAxisChange{name, static_cast<float>(numberField(event, "value"))};
    }
    if (kind == "mouse_motion") {
      Vec3 d = pointField(event, "mouse_motion", "a motion [dx, dy] in pixels");
      return MouseMotionChange{d.x, d.y};
    }
    if (kind == "scroll") return ScrollChange{static_cast<float>(numberField(event, "scroll"))};
    if (kind == "virtual_axis") {
      return VirtualAxisChange{textField(event, "virtual_axis"), static_cast<float>(numberField(event, "value"))};
    }
    if (kind == "virtual_button") {
      return VirtualButtonChange{textField(event, "virtual_button"), boolField(event, "down")};
    }
    if (kind == "pointer") {
      // Stays empty when the field is absent, which is different from false: false releases the
      // button.
      std::optional<bool> down;
      if (event.contains("down")) down = boolField(event, "down");
      return PointerChange{pointField(event, "pointer"), down};
    }
    if (kind == "text") return TypedTextChange{textField(event, "text")};
    // The remaining kind is touch. Braced initialisers run left to right, so a bad finger id is
    // reported before a bad position or phase.
    return TouchChange{touchId(event), pointField(event, "pos"), phase(event)};
  }

  // Returns a reference into the event, not a copy, so that fail() can find the line of that very
  // node. A missing field has no node, so the event itself is blamed.
  const json& field(const json& event, const char* name) const {
    auto it = event.find(name);
    if (it == event.end()) fail(event, "the event has no " + inQuotes(name));
    return *it;
  }

  double numberField(const json& event, const char* name, const std::string& orWhat = "") const {
    const json& v = field(event, name);
    // The type test comes first because get<double>() throws the JSON library's own exception on a
    // string or an object.
    if (!v.is_number() || !std::isfinite(v.get<double>())) fail(v, inQuotes(name) + " must be a number" + orWhat);
    return v.get<double>();
  }

  std::string textField(const json& event, const char* name) const {
    const json& v = field(event, name);
    if (!v.is_string()) fail(v, inQuotes(name) + " must be a string");
    return v.get<std::string>();
  }

  bool boolField(const json& event, const char* name) const {
    const json& v = field(event, name);
    if (!v.is_boolean()) fail(v, inQuotes(name) + " must be true or false");
    return v.get<bool>();
  }

  Vec3 pointField(const json& event, const char* name, const char* what = "a screen position [x, y] in pixels") const {
    const json& v = field(event, name);
    // The array and size tests must precede the indexing; exactly two finite numbers pass.
    bool ok = v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number() &&
              std::isfinite(v[0].get<double>()) && std::isfinite(v[1].get<double>());
    if (!ok) fail(v, inQuotes(name) + " must be " + what);
    return Vec3(v[0].get<float>(), v[1].get<float>(), 0);
  }

  int touchId(const json& event) const {
    const json& v = field(event, "touch");
    // The library keeps unsigned and signed integers apart, so each is compared in its own type
    // before narrowing to int. 3000000000 exceeds 2147483647 and is refused, as are -1 and 1.0,
    // the latter being stored as a floating-point number.
    bool ok = v.is_number_integer() && (v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                                                                : v.get<int64_t>() >= 0 && v.get<int64_t>() <= std::numeric_limits<int>::max());
    if (!ok) fail(v, "\"touch\" must be a finger id, a whole number from 0");
    return v.get<int>();
  }

  TouchPhase phase(const json& event) const {
    std::string name = textField(event, "phase");
    auto p = touchPhaseFromName(name);
    if (!p) fail(event.at("phase"), "unknown touch phase " + inQuotes(name) + " (began, moved, stationary, ended or canceled)");
    return *p;
  }

  const LocatedJson& doc_;
};

// JSON errors are rethrown as InputScriptError, so a caller has one type to catch for bad syntax
// and bad events alike. The document can go when this returns, because the events hold their own
// copies of names and text.
InputScript InputScript::parse(const std::string& text, const std::string& fileName) {
  try {
    LocatedJson doc = parseLocatedJson(text, fileName);
    return InputScriptReader(doc).read();
  } catch (const JsonError& e) {
    throw InputScriptError(e.what());
  }
}

InputScript InputScript::load(const std::string& path) {
  try {
    LocatedJson doc = loadLocatedJson(path);
    return InputScriptReader(doc).read();
  } catch (const JsonError& e) {
    throw InputScriptError(e.what());
  }
}

// For a timeline inside a larger document that is already parsed; passing that document keeps the
// line numbers in refusals right.
InputScript InputScript::fromJson(const LocatedJson& doc, const json& root) { return InputScriptReader(doc).read(root); }

// Feeds the due events in order and remembers the position in next_, so each is fed once. With
// events at 0, 0.5 and 1, a call with 0.5 feeds two, one with 0.9 none, and one with 1 the last.
// An earlier time does not rewind. Input latches in beginFrame(), so a frame sees only what was
// fed before that call.
void InputScript::applyUntil(double unscaledTime, Input& input) {
  for (; next_ < events_.size() && events_[next_].t <= unscaledTime; ++next_) applyInputChange(events_[next_].change, input);
}

}  // namespace skidpad
