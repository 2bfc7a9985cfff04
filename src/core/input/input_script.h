// InputScript: an input timeline read from JSON, which replays key, button,
// axis, pointer and touch changes at given times of unscaled run time, so a
// headless run or a test can drive the game without a player.
//
// The file is an array of events in time order. Each has "t" (seconds, not
// negative) and one of:
//   {"key": NAME, "down": bool}             a key or game-pad button by name
//   {"button": NAME, "down": bool}          an input button such as "Jump"
//   {"axis": NAME, "value": X}              a device axis held at X; null lets go
//   {"gamepad_axis": NAME, "value": X}      a game-pad stick deflection in -1..1
//   {"mouse_motion": [dx, dy]}              mouse motion in pixels
//   {"scroll": X}                           scroll-wheel motion in notches
//   {"virtual_axis": NAME, "value": X}      an on-screen control's axis value
//   {"virtual_button": NAME, "down": bool}  an on-screen control's button
//   {"pointer": [x, y], "down": bool}       pointer position; "down" (optional)
//                                           sets the primary button
//   {"touch": ID, "pos": [x, y], "phase": "began"|"moved"|"stationary"|"ended"|"canceled"}
//   {"text": "abc"}                         characters typed (UTF-8; "\b" deletes one)
#pragma once

#include "core/input/input.h"
#include "core/input/input_change.h"

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace skidpad {

class LocatedJson;

// A timeline that cannot be read; the message reads "file:line: what is wrong".
class InputScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class InputScript {
 public:
  // Reads a timeline from text; `fileName` names it in error messages.
  static InputScript parse(const std::string& text, const std::string& fileName);
  // Reads a timeline file.
  static InputScript load(const std::string& path);
  // Reads the timeline at `root`, an array inside the already parsed `doc`.
  static InputScript fromJson(const LocatedJson& doc, const nlohmann::json& root);

  // Feeds `input` every event with t <= `unscaledTime` that has not been fed
  // yet. Call it before Input::beginFrame() of each frame.
  void applyUntil(double unscaledTime, Input& input);

 private:
  using Change = InputChange;
  struct Event {
    double t;
    Change change;
  };

  friend class InputScriptReader;

  std::vector<Event> events_;
  std::size_t next_ = 0;
};

}  // namespace skidpad
