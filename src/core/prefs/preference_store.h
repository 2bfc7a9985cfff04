// Persistent preferences by string key (level progress, chosen settings):
// integers, floats, booleans and strings, kept in one JSON file "prefs.json"
// of a Storage. Changes are written at most every half second (flushIfDue,
// called each frame) and at quit (flush), so a dragged slider costs two writes
// a second while every value is on disk within half a second.
#pragma once

#include "core/prefs/storage.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace skidpad {

using PreferenceValue = std::variant<int32_t, float, bool, std::string>;

class PreferenceStore {
 public:
  // Shortest time between two writes, in seconds of real time.
  static constexpr double kFlushInterval = 0.5;
  // Largest preference file read or written, far above any real one.
  static constexpr std::size_t kMaxFileBytes = 1 << 20;

  // Loads prefs.json, falling back to its backup, then to empty. A damaged or
  // unreadable file is logged as an error and set aside. Temporary files left
  // by writers that were killed are removed.
  explicit PreferenceStore(std::shared_ptr<Storage> storage);
  // Writes unsaved changes.
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  bool hasKey(const std::string& key) const;
  // Each getter returns `fallback` when the key is absent or holds another
  // type; getFloat also reads integers.
  int32_t getInt(const std::string& key, int32_t fallback = 0) const;
  float getFloat(const std::string& key, float fallback = 0) const;
  bool getBool(const std::string& key, bool fallback = false) const;
  std::string getString(const std::string& key, const std::string& fallback = {}) const;
  // A setter replaces the key's value and type. Values the file cannot hold
  // (a float that is not finite, a key or string that is not UTF-8) are
  // refused with an error logged.
  void setInt(const std::string& key, int32_t value);
  void setFloat(const std::string& key, float value);
  void setBool(const std::string& key, bool value);
  void setString(const std::string& key, const std::string& value);
  void deleteKey(const std::string& key);

  // Writes unsaved changes if the last write is at least kFlushInterval ago;
  // `now` is a clock in seconds that never goes back.
  void flushIfDue(double now);
  // Writes unsaved changes now; false (with an error logged) when the file
  // could not be written. The values stay in memory either way and the next
  // flush tries again.
  bool flush();
  bool dirty() const { return dirty_; }

  Storage& storage() { return *storage_; }
  static constexpr const char* kFileName = "prefs.json";
  static constexpr const char* kBackupName = "prefs.json.bak";

 private:
  void load();
  bool loadFile(const std::string& name);
  void setAside(const std::string& name);
  void set(const std::string& key, PreferenceValue value);
  void reportWriteError(const std::string& what);

  std::shared_ptr<Storage> storage_;
  std::map<std::string, PreferenceValue> values_;
  // Contents of prefs.json as last read or written by this store; it becomes
  // the backup before the next write. Empty when there is no good file.
  std::string mainText_;
  bool dirty_ = false;
  double lastFlush_ = -kFlushInterval;
  // The last write error, logged once until a write succeeds.
  std::string lastError_;
};

}  // namespace skidpad
