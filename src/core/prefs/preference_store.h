// Persistent integer preferences by string key (level progress, chosen
// settings), kept in <dir>/prefs.json and written through on every change so
// that a player's progress survives crashes and power cuts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace skidpad {

class PreferenceStore {
 public:
  // Loads <directory>/prefs.json, falling back to its backup, then to empty.
  // A corrupt or unreadable file is logged as an error and renamed aside.
  explicit PreferenceStore(std::filesystem::path directory);
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // $SKIDPAD_PREFS_DIR, else $XDG_DATA_HOME/skidpad, else ~/.local/share/skidpad.
  static std::filesystem::path defaultDirectory();

  bool hasKey(const std::string& key) const;
  int32_t getInt(const std::string& key, int32_t fallback = 0) const;
  // A new or changed value is saved at once.
  void setInt(const std::string& key, int32_t value);
  // Removing a present key is saved at once.
  void deleteKey(const std::string& key);
  // Writes unsaved changes; false (with an error logged) when the file could
  // not be written. The values stay in memory either way.
  bool save();

  const std::filesystem::path& directory() const { return directory_; }
  std::filesystem::path filePath() const;
  std::filesystem::path backupPath() const;

 private:
  void load();
  bool loadFile(const std::filesystem::path& path);
  void setAside(const std::filesystem::path& path);
  bool refreshBackup();
  bool writeMain();

  std::filesystem::path directory_;
  std::map<std::string, int32_t> values_;
  // True while prefs.json on disk is known to hold a good file, so it may
  // become the backup.
  bool mainGood_ = false;
  bool dirty_ = false;
};

}  // namespace skidpad
