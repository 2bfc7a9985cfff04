// Ghost runs: interpolation and the file.
#include "app/ghost_run.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace skidpad {
namespace {

// Finds poses between a run's samples and turns runs into JSON text and back. Saving goes through
// toJson to the storage; loading reads the text, has fromJson check it, and turns a GhostRunError
// into an error string for the caller. Poses are stored as one flat array, position x, y, z then
// rotation x, y, z, w, so writer and reader must keep the same order and count.
constexpr int kNumbersPerPose = 7;

// Millimetres and ten-thousandths are far below what a ghost shows, and keep the file small.
double rounded(float v, double scale) { return std::round(static_cast<double>(v) * scale) / scale; }

}  // namespace

GhostPose GhostRun::at(double t) const {
  // Must come first: size() - 1 is unsigned and would wrap round for an empty run.
  if (poses.empty()) return {};
  // The position in samples: t = 0.05 at an interval of 1/30 gives f = 1.5, so i = 1, k = 0.5 and
  // the result lies midway between poses 1 and 2. Times before the start give pose 0.
  const double f = std::clamp(t / interval, 0.0, static_cast<double>(poses.size() - 1));
  const auto i = static_cast<std::size_t>(f);
  // At the last pose, or in a run of one pose, there is no next pose to blend with.
  if (i + 1 >= poses.size()) return poses.back();
  const auto k = static_cast<float>(f - static_cast<double>(i));
  return {lerpUnclamped(poses[i].position, poses[i + 1].position, k), slerp(poses[i].rotation, poses[i + 1].rotation, k)};
}

std::string GhostRun::toJson() const {
  nlohmann::json numbers = nlohmann::json::array();
  for (const GhostPose& p : poses)
    for (double v : {rounded(p.position.x, 1e3), rounded(p.position.y, 1e3), rounded(p.position.z, 1e3),
                     rounded(p.rotation.x, 1e4), rounded(p.rotation.y, 1e4), rounded(p.rotation.z, 1e4),
                     rounded(p.rotation.w, 1e4)})
      numbers.push_back(v);
  // fromJson checks format and version before anything else, so a change of layout needs a new
  // kVersion or older files would be misread.
  nlohmann::json j = {{"format", kFormat}, {"version", kVersion}, {"level", level},
                      {"time", time},      {"interval", interval}, {"poses", std::move(numbers)}};
  return j.dump();
}

GhostRun GhostRun::fromJson(const std::string& text) {
  // With exceptions off, malformed text comes back as a discarded value and can be reported as a
  // GhostRunError, the type load catches.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) throw GhostRunError("not JSON");
  if (j.value("format", "") != kFormat) throw GhostRunError("not a ghost run");
  if (!j.contains("version") || j["version"] != kVersion) throw GhostRunError("an unknown version");
  GhostRun run;
  // On a non-const object, operator[] adds a null for a missing key, so the type checks below also
  // catch absent fields.
  const auto& level = j["level"];
  const auto& time = j["time"];
  const auto& interval = j["interval"];
  const auto& numbers = j["poses"];
  if (!level.is_string() || !time.is_number() || !interval.is_number() || !numbers.is_array())
    throw GhostRunError("missing level, time, interval or poses");
  run.level = level.get<std::string>();
  run.time = time.get<double>();
  run.interval = interval.get<double>();
  // Written as a negation so that a NaN interval fails too; at() divides by this value.
  if (!(run.interval > 0) || !std::isfinite(run.time)) throw GhostRunError("a bad time or interval");
  if (numbers.size() % kNumbersPerPose != 0) throw GhostRunError("a pose cut short");
  float v[kNumbersPerPose];
  for (std::size_t i = 0; i < numbers.size(); i += kNumbersPerPose) {
    for (int k = 0; k < kNumbersPerPose; ++k) {
      const auto& n = numbers[i + static_cast<std::size_t>(k)];
      if (!n.is_number() || !std::isfinite(n.get<double>())) throw GhostRunError("a pose that is not numbers");
      v[k] = n.get<float>();
    }
    // A unit quaternion stays close to 1 after rounding: 0, 0, 0.7071, 0.7071 gives 0.99998. All
    // zeros give 0 and are refused here, before normalized() would have no direction to work with.
    if (v[3] * v[3] + v[4] * v[4] + v[5] * v[5] + v[6] * v[6] < 0.5f) throw GhostRunError("a rotation that is no rotation");
    run.poses.push_back({Vec3(v[0], v[1], v[2]), Quat(v[3], v[4], v[5], v[6]).normalized()});
  }
  return run;
}

// "Level 2" becomes "ghost-Level_2.json", and so does "Level_2", which is why load compares the
// level stored inside the file.
std::string GhostRun::fileName(const std::string& level) {
  std::string name = level;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
  return "ghost-" + name + ".json";
}

std::optional<GhostRun> GhostRun::load(Storage& storage, const std::string& level, std::string& error) {
  std::string text;
  // The caller tells a missing file from a broken one only by whether this is empty, so old text
  // must not survive.
  error.clear();
  switch (storage.read(fileName(level), kMaxFileBytes, text, error)) {
    case Storage::ReadStatus::Missing: return std::nullopt;
    case Storage::ReadStatus::Failed: return std::nullopt;
    case Storage::ReadStatus::Ok: break;
  }
  try {
    GhostRun run = fromJson(text);
    // Another level whose name maps to the same file is no ghost of this one.
    if (run.level != level) return std::nullopt;
    return run;
  } catch (const GhostRunError& e) {
    error = e.what();
    return std::nullopt;
  }
}

// The file name comes from the run's own level, which has to be set before saving; driveStarted
// does that.
bool GhostRun::save(Storage& storage, std::string& error) const { return storage.write(fileName(level), toJson(), error); }

}  // namespace skidpad
