// Quality levels: the built-in set, the data file and switching.
#include "core/render/quality_settings.h"

#include "core/log.h"
#include "core/render/presentation_services.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>
#include <fstream>
#include <sstream>

namespace skidpad {

namespace {
// Holds the table of quality levels and the index of the one in force. Construction starts from a
// built-in table, then replaces it if the assets directory has a quality file that passes every
// check. The index must stay inside a table that is never empty, since `current` uses it
// unchecked; loading and switching both clamp for that reason. Both also raise the change count
// that the renderer watches.
std::vector<QualityLevel> builtInLevels() {
  return {
      {"Fastest", 0.5f, false, 512, false, 0.25f, 0, true},
      {"Fast", 0.75f, false, 1024, false, 0.5f, 0, true},
      {"Simple", 1, true, 1024, false, 0.75f, 0},
      {"Good", 1, true, 2048, true, 1, 0},
      {"Beautiful", 1, true, 2048, true, 1, 2},
      {"Fantastic", 1, true, 4096, true, 1, 4},
  };
}

// Six levels give index 2, two levels give 1. The list must not be empty, or the result would be
// -1.
int defaultLevelOf(const std::vector<QualityLevel>& levels) { return std::min<int>(2, static_cast<int>(levels.size()) - 1); }
}  // namespace

QualitySettings::QualitySettings(Engine& engine) : levels_(builtInLevels()) {
  current_ = defaultLevelOf(levels_);
  std::string path = engine.config().assetsDir + "/quality.json";
  std::error_code ec;
  // A missing file is no error and logs nothing; the built-in levels simply stay.
  if (std::filesystem::exists(path, ec)) load(path);
}

QualitySettings& QualitySettings::of(Engine& engine) { return presentationService<QualitySettings>(engine); }

bool QualitySettings::load(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    Log::error(path + ": cannot be read");
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  // The last argument turns exceptions off, so bad syntax comes back as a discarded value.
  nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
  auto fail = [&](const std::string& what) {
    Log::error(path + ": " + what);
    return false;
  };
  if (j.is_discarded()) return fail("not valid JSON");
  if (!j.is_object() || !j.contains("levels") || !j["levels"].is_array() || j["levels"].empty())
    return fail("expected {\"levels\": [ ... ]} with at least one level");
  // Levels are gathered in a local list, so a fault in a later entry leaves the table in force
  // untouched.
  std::vector<QualityLevel> levels;
  for (std::size_t i = 0; i < j["levels"].size(); ++i) {
    const auto& e = j["levels"][i];
    std::string where = "level " + std::to_string(i) + ": ";
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) return fail(where + "needs a \"name\" string");
    QualityLevel l;
    l.name = e["name"].get<std::string>();
    // `value` falls back to the default for a missing key but throws when the key holds an
    // unconvertible type. Numbers out of range are clamped: a `shadowMapSize` of 100 becomes 256.
    try {
      l.resolutionScale = std::clamp(e.value("resolutionScale", 1.0f), 0.25f, 1.0f);
      l.shadows = e.value("shadows", true);
      l.shadowMapSize = std::clamp(e.value("shadowMapSize", 2048), 256, 8192);
      l.softShadows = e.value("softShadows", true);
      l.particleScale = std::clamp(e.value("particleScale", 1.0f), 0.0f, 4.0f);
      l.antiAliasing = e.value("antiAliasing", 0);
      l.vertexLighting = e.value("vertexLighting", false);
    } catch (const nlohmann::json::exception&) {
      return fail(where + "a setting has the wrong type");
    }
    if (l.antiAliasing != 0 && l.antiAliasing != 2 && l.antiAliasing != 4 && l.antiAliasing != 8)
      return fail(where + "antiAliasing must be 0, 2, 4 or 8");
    levels.push_back(l);
  }
  int def = defaultLevelOf(levels);
  if (j.contains("default")) {
    if (!j["default"].is_number_integer()) return fail("\"default\" must be a level index");
    // With three levels, a default of 9 becomes 2.
    def = std::clamp(j["default"].get<int>(), 0, static_cast<int>(levels.size()) - 1);
  }
  levels_ = std::move(levels);
  current_ = def;
  ++changes_;
  return true;
}

std::vector<std::string> QualitySettings::names() const {
  std::vector<std::string> out;
  for (auto& l : levels_) out.push_back(l.name);
  return out;
}

void QualitySettings::setLevel(int index, bool) {
  current_ = std::clamp(index, 0, static_cast<int>(levels_.size()) - 1);
  // The count rises even when the chosen level is already in force.
  ++changes_;
}

}  // namespace skidpad
