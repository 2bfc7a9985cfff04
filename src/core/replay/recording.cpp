// Writing and reading recordings.
#include "core/replay/recording.h"

#include "core/serial/located_json.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace skidpad {
namespace {

using nlohmann::json;

// Turns a recording into JSON and back, with steps packed as runs and hashes as hex text. Loading
// parses the file into a document that knows its line numbers, then a reader checks and converts
// it field by field, stopping at the first fault with a `RecordingError`. Floats are written so
// that they read back as the same value, which a replay needs to repeat the drive.
constexpr const char* kFormat = "skidpad recording";

// Packs equal neighbouring steps into [count, dt] pairs: 0.02, 0.02, 0.02, 0.1 becomes [[3, 0.02],
// 0.1]. `readStep` undoes this.
json stepsJson(const std::vector<float>& steps) {
  json out = json::array();
  for (std::size_t i = 0; i < steps.size();) {
    std::size_t run = 1;
    while (i + run < steps.size() && steps[i + run] == steps[i]) ++run;
    // The shortest text read as a double, so the file shows that text.
    json dt = std::strtod(shortestFloatText(steps[i]).c_str(), nullptr);
    if (run == 1)
      out.push_back(dt);
    else
      out.push_back({run, dt});
    i += run;
  }
  return out;
}

std::string hex(uint64_t v) {
  // Sixteen digits and the terminating zero.
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, v);
  return text;
}

// Keeps only a reference to the document, which must outlive the reader.
class RecordingReader {
 public:
  RecordingReader(const LocatedJson& doc) : doc_(doc) {}

  Recording read(InputScript* timeline) const {
    const json& root = doc_.value;
    if (!root.is_object() || root.value("format", "") != kFormat) fail(root, "not a skidpad recording");
    const json& version = at(root, "version");
    // Checked before the other fields, so a file of another version is reported as such and not as
    // lacking some field.
    if (!version.is_number_integer() || version.get<int64_t>() != Recording::kVersion)
      fail(version, "recording version " + version.dump() + " is not the one this game reads (" +
                        std::to_string(Recording::kVersion) + ")");
    Recording r;
    r.build = text(root, "build");
    r.scene = text(root, "scene");
    const json& seed = at(root, "seed");
    if (!seed.is_number_unsigned()) fail(seed, "\"seed\" must be a whole number from 0");
    r.seed = seed.get<uint64_t>();
    const json& autopilot = at(root, "autopilot");
    if (!autopilot.is_boolean()) fail(autopilot, "\"autopilot\" must be true or false");
    r.autopilot = autopilot.get<bool>();
    for (const json& s : array(root, "ads")) {
      if (!s.is_string()) fail(s, "an advert setting must be a string");
      r.adSettings.push_back(s.get<std::string>());
    }
    const json& prefs = at(root, "prefs");
    if (!prefs.is_null() && !prefs.is_string()) fail(prefs, "\"prefs\" must be the preference file's text or null");
    if (prefs.is_string()) r.prefs = prefs.get<std::string>();
    for (const json& s : array(root, "steps")) readStep(s, r.steps);
    r.input = at(root, "input");
    try {
      // The input is parsed even when the caller wants no timeline, so a faulty script is refused
      // at load time.
      InputScript script = InputScript::fromJson(doc_, r.input);
      if (timeline) *timeline = std::move(script);
    } catch (const InputScriptError& e) {
      throw RecordingError(e.what());
    }
    for (const json& h : array(root, "hashes")) {
      bool ok = h.is_array() && h.size() == 2 && h[0].is_number_unsigned() && h[1].is_string() &&
                h[1].get<std::string>().size() == 16;
      // The digits are kept: strtoull's end points into them.
      const std::string digits = ok ? h[1].get<std::string>() : std::string();
      char* end = nullptr;
      uint64_t value = ok ? std::strtoull(digits.c_str(), &end, 16) : 0;
      // `ok` must be tested first, because `end` is still null when the entry has the wrong shape.
      // A non-zero `*end` means parsing stopped at a character that is not a hex digit.
      if (!ok || *end) fail(h, "a hash must be [FRAME, \"16 hex digits\"]");
      r.hashes.emplace_back(h[0].get<int64_t>(), value);
    }
    return r;
  }

 private:
  [[noreturn]] void fail(const json& node, const std::string& what) const {
    throw RecordingError(doc_.file + ":" + std::to_string(doc_.line(node)) + ": " + what);
  }
  const json& at(const json& root, const char* name) const {
    auto it = root.find(name);
    if (it == root.end()) fail(root, std::string("the recording has no \"") + name + "\"");
    return *it;
  }
  std::string text(const json& root, const char* name) const {
    const json& v = at(root, name);
    if (!v.is_string()) fail(v, std::string("\"") + name + "\" must be a string");
    return v.get<std::string>();
  }
  const json& array(const json& root, const char* name) const {
    const json& v = at(root, name);
    if (!v.is_array()) fail(v, std::string("\"") + name + "\" must be an array");
    return v;
  }
  float step(const json& v) const {
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0)
      fail(v, "a step must be a number of seconds from 0");
    // Narrowing the double gives back the recorded float, as `shortestFloatText` tested exactly
    // this conversion.
    return static_cast<float>(v.get<double>());
  }
  void readStep(const json& s, std::vector<float>& steps) const {
    if (!s.is_array()) {
      steps.push_back(step(s));
      return;
    }
    // The upper bound limits how much memory one short entry can claim when it is expanded.
    if (s.size() != 2 || !s[0].is_number_unsigned() || s[0].get<uint64_t>() > 100'000'000)
      fail(s, "a run of steps must be [COUNT, DT]");
    steps.insert(steps.end(), s[0].get<std::size_t>(), step(s[1]));
  }

  const LocatedJson& doc_;
};

}  // namespace

std::string shortestFloatText(float v) {
  char text[48];
  // Nine significant digits are enough to tell any two finite floats apart. 0.1f needs one digit,
  // while 1/60 as a float needs eight: 0.016666668.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(v));
    if (static_cast<float>(std::strtod(text, nullptr)) == v) return text;
  }
  // Reached for NaN, which never equals itself.
  std::snprintf(text, sizeof text, "%.17g", static_cast<double>(v));
  return text;
}

json Recording::toJson() const {
  json hashList = json::array();
  for (const auto& [frame, value] : hashes) hashList.push_back({frame, hex(value)});
  return {{"format", kFormat},
          {"version", kVersion},
          {"build", build},
          {"scene", scene},
          {"seed", seed},
          {"autopilot", autopilot},
          {"ads", adSettings},
          {"prefs", prefs ? json(*prefs) : json(nullptr)},
          {"steps", stepsJson(steps)},
          {"input", input},
          {"hashes", hashList}};
}

bool Recording::save(const std::string& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << toJson().dump() << "\n";
  // False if the file could not be opened or the stream has failed by then; an existing file is
  // replaced.
  return static_cast<bool>(out);
}

Recording Recording::load(const std::string& path, InputScript* timeline) {
  try {
    LocatedJson doc = loadLocatedJson(path);
    return RecordingReader(doc).read(timeline);
  } catch (const JsonError& e) {
    // Rethrown so that callers meet JSON faults as the same exception type as faults in the
    // recording's content.
    throw RecordingError(e.what());
  }
}

}  // namespace skidpad
