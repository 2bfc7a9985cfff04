// Reading and checking the advert network settings.
#include "platform/ads/ad_network_settings.h"

#include "core/serial/located_json.h"

#include <cstdlib>
#include <map>

namespace skidpad {
namespace {

// Turns a JSON file or KEY=VALUE text into AdNetworkSettings, checking each value before it is
// stored. Both routes share setValue, which returns a reason instead of throwing, so that each
// caller can add where the value came from: the file loader through doc.fail, applyAdSetting by
// quoting the override. The reward and the house adverts are structured values, so only the file
// loader reads them; as overrides they are unknown settings.
const std::map<std::string, AdViewer, std::less<>> kViewers = {
    {"person", AdViewer::Person}, {"watches", AdViewer::Watches}, {"skips", AdViewer::Skips}, {"clicks", AdViewer::Clicks}};

// Sets one setting from a JSON value; returns what is wrong, or an empty string.
std::string setValue(AdNetworkSettings& s, std::string_view key, const nlohmann::json& v) {
  auto number = [&](double& out, double lo, double hi) -> std::string {
    if (!v.is_number()) return "expected a number";
    double d = v.get<double>();
    // The range test is negated so that a NaN, which fails both comparisons, is refused too. `out`
    // is written only after the test: a fillRate of 1.5 leaves the old rate in place.
    if (!(d >= lo && d <= hi)) return "expected a number from " + std::to_string(lo) + " to " + std::to_string(hi);
    out = d;
    return {};
  };
  if (key == "network") {
    if (!v.is_string() || (v != "local" && v != "none")) return "expected \"local\" or \"none\"";
    s.network = v.get<std::string>();
    return {};
  }
  if (key == "loadLatency") return number(s.loadLatency, 0.05, 3600);
  if (key == "fillRate") return number(s.fillRate, 0, 1);
  if (key == "failureRate") return number(s.failureRate, 0, 1);
  if (key == "closeButtonDelay") return number(s.closeButtonDelay, 0, 3600);
  if (key == "rewardedLength") return number(s.rewardedLength, 0, 3600);
  if (key == "offline") {
    if (!v.is_boolean()) return "expected true or false";
    s.offline = v.get<bool>();
    return {};
  }
  if (key == "viewer") {
    // The type is tested first because get<std::string>() throws on other JSON types; a non-string
    // then ends in the same message as an unknown name.
    auto it = v.is_string() ? kViewers.find(v.get<std::string>()) : kViewers.end();
    if (it == kViewers.end()) return "expected \"person\", \"watches\", \"skips\" or \"clicks\"";
    s.viewer = it->second;
    return {};
  }
  return "unknown setting";
}

}  // namespace

AdNetworkSettings loadAdNetworkSettings(const std::string& path) {
  AdNetworkSettings s;
  LocatedJson doc;
  try {
    doc = loadLocatedJson(path);
  } catch (const JsonError& e) {
    throw AdSettingsError(e.what());
  }
  try {
    if (!doc.value.is_object()) doc.fail(doc.value, "expected an object of advert settings");
    for (auto& [key, value] : doc.value.items()) {
      if (key == "reward") {
        // value() with a null default lets one type test catch both a missing field and a wrong
        // type. is_object() must come first, since value() throws on anything else.
        if (!value.is_object() || !value.value("type", nlohmann::json()).is_string() ||
            !value.value("amount", nlohmann::json()).is_number())
          doc.fail(value, "reward: expected {\"type\": string, \"amount\": number}");
        s.reward = {value["type"].get<std::string>(), value["amount"].get<double>()};
      } else if (key == "house") {
        if (!value.is_array()) doc.fail(value, "house: expected an array of adverts");
        for (const nlohmann::json& ad : value) {
          if (!ad.is_object() || !ad.value("image", nlohmann::json()).is_string())
            doc.fail(ad, "house: expected {\"image\": texture path, \"title\", \"text\"}");
          // A title or text that is present but not a string makes value() throw; the json
          // exception handler below reports that with the path.
          s.house.push_back({ad["image"].get<std::string>(), ad.value("title", std::string()), ad.value("text", std::string())});
        }
      } else if (std::string why = setValue(s, key, value); !why.empty()) {
        doc.fail(value, key + ": " + why);
      }
    }
  } catch (const JsonError& e) {
    throw AdSettingsError(e.what());
  } catch (const nlohmann::json::exception& e) {
    throw AdSettingsError(path + ": " + e.what());
  }
  return s;
}

void applyAdSetting(AdNetworkSettings& settings, std::string_view keyValue) {
  auto eq = keyValue.find('=');
  if (eq == std::string_view::npos) throw AdSettingsError("advert setting \"" + std::string(keyValue) + "\": expected KEY=VALUE");
  std::string_view key = keyValue.substr(0, eq);
  std::string text(keyValue.substr(eq + 1));
  // The value as JSON when it reads as a number or flag, else as a string.
  nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
  // "loadLatency=2" becomes the number 2, while "viewer=skips" does not parse and stays text. A
  // quoted value such as "local" parses as a JSON string but is replaced by the raw text, quotes
  // included, so setValue refuses it.
  if (value.is_discarded() || !(value.is_number() || value.is_boolean())) value = text;
  if (std::string why = setValue(settings, key, value); !why.empty())
    throw AdSettingsError("advert setting \"" + std::string(keyValue) + "\": " + why);
}

}  // namespace skidpad
