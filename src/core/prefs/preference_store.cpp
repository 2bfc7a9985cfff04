// Loading, validation and coalesced, crash-safe saving of the preference file.
//
// A write never changes a file in place: the storage replaces prefs.json
// atomically, so it is always either the old or the new complete version.
// Before that, the contents of the current good file become prefs.json.bak,
// which is what loading falls back to if prefs.json is ever damaged.
#include "core/prefs/preference_store.h"

#include "core/log.h"
#include "core/serial/located_json.h"
#include "core/serial/utf8.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>

namespace skidpad {

namespace {

// Holds typed settings in a map in memory and mirrors them to a JSON file through a Storage.
// Construction fills the map from the main file, or from the backup when that fails; getters then
// read the map alone, while setters change it and mark it dirty. flushIfDue paces the saves and
// flush does them: serialize the map, write the previous text as the backup, then replace the main
// file. That previous text is kept in memory, so making a backup never rereads the disk.
std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// A preference file is a JSON object of integers (32-bit), floats, booleans
// and strings.
std::map<std::string, PreferenceValue> parsePrefs(const std::string& text, const std::string& fileName) {
  const LocatedJson doc = parseLocatedJson(text, fileName);
  if (!doc.value.is_object()) doc.fail(doc.value, "expected an object of preferences");
  std::map<std::string, PreferenceValue> values;
  for (const auto& item : doc.value.items()) {
    const nlohmann::json& v = item.value();
    const std::string what = "value of \"" + item.key() + "\" ";
    if (v.is_number_integer()) {
      constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
      constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
      // The parser stores non-negative integers as unsigned, so they are compared as such. Read as
      // int64_t, 18446744073709551615 would wrap to -1 and pass the range test.
      if (v.is_number_unsigned() ? v.get<uint64_t>() > static_cast<uint64_t>(kMax)
                                 : v.get<int64_t>() < kMin || v.get<int64_t>() > kMax) {
        doc.fail(v, what + "is outside the 32-bit range");
      }
      values[item.key()] = static_cast<int32_t>(v.get<int64_t>());
    } else if (v.is_number_float()) {
      const double d = v.get<double>();
      if (!fitsFloat(d)) doc.fail(v, what + "is outside the float range");
      values[item.key()] = static_cast<float>(d);
    } else if (v.is_boolean()) {
      values[item.key()] = v.get<bool>();
    } else if (v.is_string()) {
      values[item.key()] = v.get<std::string>();
    } else {
      doc.fail(v, what + "is not a number, boolean or string");
    }
  }
  return values;
}

// The shortest decimal that reads back as `f`, so that 0.1f is kept as 0.1.
double shortestDecimal(float f) {
  // Six digits are tried first, then seven and eight. For 0.1f, "%.6g" gives "0.1", which reads
  // back as the same float, so the double 0.1 is returned instead of 0.10000000149011612. A float
  // that needs nine digits falls through to its exact double, which also converts back unchanged.
  char text[32];
  for (int digits = 6; digits < 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(f));
    if (std::strtof(text, nullptr) == f) return std::strtod(text, nullptr);
  }
  return static_cast<double>(f);
}

std::string serialize(const std::map<std::string, PreferenceValue>& values) {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : values) {
    std::visit(
        [&, &key = key](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          // Floats take their own branch because the JSON library stores numbers as doubles and
          // would print the widened value with its extra digits. A whole float such as 2 is still
          // written as 2.0, so it loads as a float again.
          if constexpr (std::is_same_v<T, float>) {
            doc[key] = shortestDecimal(v);
          } else {
            doc[key] = v;
          }
        },
        value);
  }
  return doc.dump(2) + "\n";
}

std::string utcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

template <class T>
T valueOr(const std::map<std::string, PreferenceValue>& values, const std::string& key, const T& fallback) {
  // T comes from the fallback's type and selects the one alternative that is read. Nothing is
  // converted: an integer entry asked for as a bool gives the fallback.
  const auto it = values.find(key);
  if (it == values.end()) return fallback;
  const T* v = std::get_if<T>(&it->second);
  return v ? *v : fallback;
}

}  // namespace

// `storage` must not be null, as it is used at once. Sharing ownership keeps it alive for the
// flush in the destructor.
PreferenceStore::PreferenceStore(std::shared_ptr<Storage> storage) : storage_(std::move(storage)) {
  storage_->removeLeftovers();
  load();
}

// The result of this last flush is dropped, so a caller that must know whether the save worked
// calls flush() itself beforehand.
PreferenceStore::~PreferenceStore() { flush(); }

bool PreferenceStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

int32_t PreferenceStore::getInt(const std::string& key, int32_t fallback) const {
  return valueOr(values_, key, fallback);
}

float PreferenceStore::getFloat(const std::string& key, float fallback) const {
  const auto it = values_.find(key);
  if (it != values_.end()) {
    // Integers above 16777216 may be rounded here: 16777217 comes back as 16777216.
    if (const int32_t* i = std::get_if<int32_t>(&it->second)) return static_cast<float>(*i);
  }
  return valueOr(values_, key, fallback);
}

bool PreferenceStore::getBool(const std::string& key, bool fallback) const { return valueOr(values_, key, fallback); }

std::string PreferenceStore::getString(const std::string& key, const std::string& fallback) const {
  return valueOr(values_, key, fallback);
}

void PreferenceStore::setInt(const std::string& key, int32_t value) { set(key, value); }

void PreferenceStore::setFloat(const std::string& key, float value) {
  // JSON has no NaN or infinity. The library would write null, which parsePrefs rejects, and the
  // whole file would then count as damaged at the next start.
  if (!std::isfinite(value)) {
    Log::error("preferences: refused a value of " + quoted(key) + " that is not a finite number");
    return;
  }
  set(key, value);
}

void PreferenceStore::setBool(const std::string& key, bool value) { set(key, value); }

void PreferenceStore::setString(const std::string& key, const std::string& value) {
  if (!isValidUtf8(value)) {
    Log::error("preferences: refused a value of " + quoted(replaceInvalidUtf8(key)) + " that is not UTF-8 text");
    return;
  }
  set(key, value);
}

void PreferenceStore::set(const std::string& key, PreferenceValue value) {
  // The JSON library throws when it dumps a string that is not UTF-8, so one bad key in the map
  // would make every later flush throw, even the one in the destructor.
  if (!isValidUtf8(key)) {
    Log::error("preferences: refused the key " + quoted(replaceInvalidUtf8(key)) + ", which is not UTF-8 text");
    return;
  }
  // try_emplace copies `value`, leaving it intact for the comparison and the move below. Storing
  // an equal value leaves the store clean, but a change of type counts as a change: integer 1 and
  // float 1 differ.
  const auto [it, added] = values_.try_emplace(key, value);
  if (!added && it->second == value) return;
  it->second = std::move(value);
  dirty_ = true;
}

void PreferenceStore::deleteKey(const std::string& key) {
  if (values_.erase(key) != 0) dirty_ = true;
}

void PreferenceStore::flushIfDue(double now) {
  if (!dirty_ || now - lastFlush_ < kFlushInterval) return;
  // Set before the attempt, so a failing write is retried after half a second and not on every
  // frame. After a flush at 10.0, a change made at 10.1 waits until 10.5.
  lastFlush_ = now;
  flush();
}

bool PreferenceStore::flush() {
  if (!dirty_) return true;
  const std::string text = serialize(values_);
  // Checked before either write, because loadFile reads with the same limit and could not load a
  // larger file.
  if (text.size() > kMaxFileBytes) {
    reportWriteError("the preferences take more than " + std::to_string(kMaxFileBytes) + " bytes");
    return false;
  }
  std::string error;
  // A failed backup leaves the older backup in place; the main file is still
  // replaced safely, so the write goes on.
  if (!mainText_.empty() && !storage_->write(kBackupName, mainText_, error)) {
    Log::error("preferences: cannot write backup " + quoted(storage_->describe(kBackupName)) + ": " + error);
  }
  if (!storage_->write(kFileName, text, error)) {
    reportWriteError("cannot save " + quoted(storage_->describe(kFileName)) + ": " + error);
    return false;
  }
  // Reached only when the main file was replaced. After a failure the store stays dirty and
  // mainText_ still matches the file on disk, so the next try backs up the right contents.
  mainText_ = text;
  dirty_ = false;
  lastError_.clear();
  return true;
}

void PreferenceStore::reportWriteError(const std::string& what) {
  if (what != lastError_) Log::error("preferences: " + what);
  lastError_ = what;
}

void PreferenceStore::load() {
  if (loadFile(kFileName)) return;
  if (loadFile(kBackupName)) {
    // With mainText_ empty, the next flush skips the backup step, so the good backup stays until a
    // new main file has been written.
    mainText_.clear();
    Log::info("preferences: restored from backup " + quoted(storage_->describe(kBackupName)));
  }
}

bool PreferenceStore::loadFile(const std::string& name) {
  std::string text;
  std::string error;
  switch (storage_->read(name, kMaxFileBytes, text, error)) {
    case Storage::ReadStatus::Missing:
      return false;
    case Storage::ReadStatus::Failed:
      Log::error("preferences: cannot read " + quoted(storage_->describe(name)) + ": " + error);
      setAside(name);
      return false;
    case Storage::ReadStatus::Ok:
      break;
  }
  try {
    // A JsonError leaves values_ as it was, since the map is assigned only after the whole text
    // has parsed.
    values_ = parsePrefs(text, storage_->describe(name));
    mainText_ = std::move(text);
    return true;
  } catch (const JsonError& e) {
    Log::error(std::string("preferences: corrupt file ") + e.what());
    setAside(name);
    return false;
  }
}

void PreferenceStore::setAside(const std::string& name) {
  const std::string stamp = name + ".corrupt-" + utcStamp();
  std::string target = stamp;
  // The stamp counts whole seconds and rename replaces its target, so a taken name gets "-2", then
  // "-3", to keep earlier damaged files.
  for (int n = 2; storage_->exists(target); ++n) target = stamp + "-" + std::to_string(n);
  std::string error;
  if (!storage_->rename(name, target, error)) {
    Log::error("preferences: cannot move " + quoted(storage_->describe(name)) + " aside (" + error +
               "); the next save replaces it");
    return;
  }
  Log::info("preferences: kept the damaged file as " + quoted(storage_->describe(target)));
}

}  // namespace skidpad
