// Input timelines: malformed files are refused with "file:line: what", and a
// valid timeline changes the input state in the frames its times fall in.
#include "core/input/input_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace skidpad {
namespace {

using ::testing::StartsWith;

// Checks timelines from JSON text to the input state they produce. The refusal tests pass text
// through errorOf, which turns an InputScriptError into its message and a successful parse into
// "(accepted)", so both outcomes compare as strings. The playback tests feed due events into an
// Input and then begin a frame, because fed events show only once a frame has started.
std::string errorOf(const std::string& text) {
  try {
    // The second argument is just the label put in front of messages; no file of that name is
    // opened.
    InputScript::parse(text, "run.json");
  } catch (const InputScriptError& e) {
    return e.what();
  }
  return "(accepted)";
}

TEST(InputScript, MalformedTimelinesAreRefusedWithFileAndLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Apart from the fault being tested, a row is kept valid, so that an earlier check does not
  // answer in its place. Events out of order are reported at the later one, and a repeated key at
  // its second appearance.
  const Case cases[] = {
      {"[\n  {\"t\": 0,, }\n]", "run.json:2: bad JSON"},
      {"{\"t\": 0}", "run.json:1: an input timeline must be a JSON array of events"},
      {"[\n  1\n]", "run.json:2: an event must be a JSON object"},
      {"[\n  {\"key\": \"a\", \"down\": true}\n]", "run.json:2: the event has no \"t\""},
      {"[\n  {\"t\": \"0\", \"key\": \"a\", \"down\": true}\n]", "run.json:2: \"t\" must be a number"},
      {"[\n\n  {\"t\": -1, \"key\": \"a\", \"down\": true}\n]", "run.json:3: \"t\" must not be negative"},
      {"[\n  {\"t\": 2, \"key\": \"a\", \"down\": true},\n  {\"t\": 1.5, \"key\": \"a\", \"down\": false}\n]",
       "run.json:3: events must be in time order: t 1.5 comes after t 2"},
      {"[\n  {\n    \"t\": 0,\n    \"key\": \"nope\",\n    \"down\": true\n  }\n]", "run.json:4: unknown key name \"nope\""},
      {"[{\"t\": 0, \"key\": 5, \"down\": true}]", "run.json:1: \"key\" must be a string"},
      {"[\n  {\"t\": 0, \"key\": \"a\"}\n]", "run.json:2: the event has no \"down\""},
      {"[{\"t\": 0, \"key\": \"a\", \"down\": 1}]", "run.json:1: \"down\" must be true or false"},
      {"[{\"t\": 0, \"down\": true}]",
       "run.json:1: the event needs one of \"key\", \"button\", \"axis\", \"gamepad_axis\", \"mouse_motion\", \"scroll\", \"virtual_axis\", \"virtual_button\", \"pointer\", \"touch\""},
      {"[{\"t\": 0, \"key\": \"a\", \"button\": \"Jump\", \"down\": true}]",
       "run.json:1: an event has one kind, but this one has both \"key\" and \"button\""},
      {"[{\"t\": 0, \"key\": \"a\", \"down\": true, \"hold\": 2}]", "run.json:1: unknown field \"hold\" in a \"key\" event"},
      {"[{\"t\": 0, \"button\": \"Jmup\", \"down\": true}]", "run.json:1: unknown input button \"Jmup\""},
      {"[{\"t\": 0, \"axis\": \"Throttle\", \"value\": 1}]", "run.json:1: unknown device axis \"Throttle\""},
      {"[{\"t\": 0, \"axis\": \"Vertical\", \"value\": \"full\"}]", "run.json:1: \"value\" must be a number or null"},
      {"[{\"t\": 0, \"virtual_axis\": \"Vertical\"}]", "run.json:1: the event has no \"value\""},
      {"[{\"t\": 0, \"pointer\": [1], \"down\": true}]", "run.json:1: \"pointer\" must be a screen position [x, y] in pixels"},
      {"[{\"t\": 0, \"touch\": 1.5, \"pos\": [0, 0], \"phase\": \"began\"}]",
       "run.json:1: \"touch\" must be a finger id, a whole number from 0"},
      {"[{\"t\": 0, \"touch\": 0, \"pos\": [0, 0], \"phase\": \"pressed\"}]",
       "run.json:1: unknown touch phase \"pressed\" (began, moved, stationary, ended or canceled)"},
      {"[\n  {\"t\": 0, \"touch\": 0, \"phase\": \"began\"}\n]", "run.json:2: the event has no \"pos\""},
      {"[{\"t\": 0, \"key\": \"a\",\n \"key\": \"b\", \"down\": true}]", "run.json:2: repeated key \"key\""},
      {"[{\"t\": 0, \"axis\": \"Vertical\",\n \"value\": -1e400}]", "run.json:2: bad JSON: number overflow"},
  };
  // Matching the start of the message leaves room for further detail after it, such as the JSON
  // parser's own text. The input is printed on failure to tell the rows apart.
  for (const Case& c : cases) EXPECT_THAT(errorOf(c.text), StartsWith(c.message)) << c.text;
}

TEST(InputScript, EmptyTimelineAndEqualTimesAreFine) {
  EXPECT_EQ(errorOf("[]"), "(accepted)");
  // Only a decreasing time is refused, so a press and its release may share one time.
  EXPECT_EQ(errorOf("[{\"t\": 1, \"key\": \"a\", \"down\": true}, {\"t\": 1, \"key\": \"a\", \"down\": false}]"), "(accepted)");
}

TEST(InputScript, MissingFileIsRefused) {
  // A file that cannot be opened raises the same exception type as malformed text, so callers need
  // a single handler.
  EXPECT_THROW(InputScript::load("no-such-dir/timeline.json"), InputScriptError);
}

// Runs frames of 0.25 s: the events of time t are fed before the frame at t.
class TimelineRun {
 public:
  explicit TimelineRun(InputScript script) : script_(std::move(script)) {}
  // Events go in before beginFrame, otherwise they would show one frame late. The time moves on
  // last, so the first frame runs at 0. Steps of 0.25 add up exactly in binary, so time_ meets
  // event times such as 0.75 without rounding.
  void frame() {
    script_.applyUntil(time_, input);
    input.beginFrame(0.25f);
    time_ += 0.25;
  }
  // Public so that a test can read the state between frames.
  Input input;

 private:
  InputScript script_;
  // Time of the frame that runs next, not of the last one run.
  double time_ = 0;
};

// Event times lie on frame times except for 0.6, which has to wait for the frame at 0.75. Key,
// button, axis, pointer, touch and virtual events are mixed in one timeline to show that they are
// applied side by side.
TEST(InputScript, EventsTakeEffectInTheFrameTheirTimeFallsIn) {
  TimelineRun run(InputScript::parse(R"([
    {"t": 0.5, "key": "joystick button 8", "down": true},
    {"t": 0.6, "button": "Cancel", "down": true},
    {"t": 0.75, "key": "joystick button 8", "down": false},
    {"t": 0.75, "axis": "Horizontal", "value": -0.5},
    {"t": 1.0, "virtual_button": "C", "down": true},
    {"t": 1.0, "pointer": [30, 40], "down": true},
    {"t": 1.0, "touch": 2, "pos": [5, 6], "phase": "began"},
    {"t": 1.25, "axis": "Horizontal", "value": null},
    {"t": 1.25, "virtual_axis": "Vertical", "value": 0.25}
  ])", "run.json"));

  run.frame();  // t = 0
  run.frame();  // t = 0.25
  EXPECT_FALSE(run.input.getKey("joystick button 8"));
  run.frame();  // t = 0.5
  EXPECT_TRUE(run.input.getKeyDown("joystick button 8"));
  EXPECT_FALSE(run.input.getButton("Cancel")) << "0.6 is still ahead";
  run.frame();  // t = 0.75
  EXPECT_TRUE(run.input.getKeyUp("joystick button 8"));
  // The event at 0.6 was passed over at 0.5 and is a fresh press here.
  EXPECT_TRUE(run.input.getButtonDown("Cancel"));
  EXPECT_EQ(run.input.getAxis("Horizontal"), -0.5f);
  run.frame();  // t = 1.0
  EXPECT_EQ(run.input.getAxis("Horizontal"), -0.5f) << "the axis is held until its next event";
  EXPECT_TRUE(run.input.virtualButtonDown("C"));
  EXPECT_EQ(run.input.pointerPosition(), Vec3(30, 40, 0));
  // A pointer event with "down" presses mouse button 0.
  EXPECT_TRUE(run.input.getMouseButtonDown(0));
  // Stops the test here if there is no touch, since the next line indexes the list.
  ASSERT_EQ(run.input.touchCount(), 1);
  EXPECT_EQ(run.input.touches()[0].phase, TouchPhase::Began);
  run.frame();  // t = 1.25
  // A null value lifts the override, and with no key held the device axis is back at 0.
  EXPECT_EQ(run.input.getAxis("Horizontal"), 0.0f);
  EXPECT_EQ(run.input.virtualAxis("Vertical"), 0.25f);
  // No touch event falls in this frame, so the finger that began in the last one is now resting.
  EXPECT_EQ(run.input.touches()[0].phase, TouchPhase::Stationary);
  // Still held, as the timeline has no release for it.
  EXPECT_TRUE(run.input.getButton("Cancel"));
}

TEST(InputScript, LoadsAFile) {
  auto path = std::filesystem::temp_directory_path() / "skidpad_input_script_test.json";
  {
    // The inner block destroys the stream before the load, which flushes the text and closes the
    // file.
    std::ofstream out(path);
    out << "[\n  {\"t\": 0, \"key\": \"space\", \"down\": true}\n]\n";
  }
  Input input;
  InputScript script = InputScript::load(path.string());
  // The time limit is inclusive: an event at 0 is applied by a call with 0.
  script.applyUntil(0, input);
  input.beginFrame(0.02f);
  EXPECT_TRUE(input.getButtonDown("Jump"));
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace skidpad
