// PosixStorage: preference files in one directory on disk, replaced through
// unique temporary files that are flushed and renamed into place, so a file is
// always either its old or its new complete version, even after a power cut.
#pragma once

#include "core/prefs/storage.h"

#include <filesystem>

namespace skidpad {

class PosixStorage : public Storage {
 public:
  // The directory is created on the first write.
  explicit PosixStorage(std::filesystem::path directory) : directory_(std::move(directory)) {}

  // $SKIDPAD_PREFS_DIR, else $XDG_DATA_HOME/skidpad, else ~/.local/share/skidpad.
  static std::filesystem::path defaultDirectory();

  ReadStatus read(const std::string& name, std::size_t maxBytes, std::string& text, std::string& error) override;
  bool write(const std::string& name, const std::string& data, std::string& error) override;
  bool rename(const std::string& from, const std::string& to, std::string& error) override;
  bool remove(const std::string& name, std::string& error) override;
  bool exists(const std::string& name) override;
  // Removes temporary files of writers that are no longer running, and any
  // older than ten minutes (no write takes that long).
  int removeLeftovers() override;
  std::string describe(const std::string& name) const override { return path(name).string(); }

  const std::filesystem::path& directory() const { return directory_; }
  std::filesystem::path path(const std::string& name) const { return directory_ / name; }

 private:
  bool ensureDirectory(std::string& error);
  bool syncDirectory(std::string& error);

  std::filesystem::path directory_;
};

}  // namespace skidpad
