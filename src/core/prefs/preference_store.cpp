// Loading, validation and crash-safe saving of the preference file.
//
// A save never changes a file in place: the new contents go to a temporary
// file that is flushed to disk and then renamed over prefs.json, so the file
// on disk is always either the old or the new complete version. Before that,
// the current good file becomes prefs.json.bak (a hard link renamed into
// place), which is what loading falls back to if prefs.json is ever damaged.
#include "core/prefs/preference_store.h"

#include "core/log.h"
#include "core/serial/located_json.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>

namespace skidpad {

namespace fs = std::filesystem;

namespace {

std::string errnoText() { return std::strerror(errno); }

std::string quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

fs::path withSuffix(fs::path path, const std::string& suffix) {
  path += suffix;
  return path;
}

enum class ReadStatus { Ok, Missing, Failed };

ReadStatus readFile(const fs::path& path, std::string& text, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // ENOTDIR: some part of the directory path is not a directory, so
    // there is no file to read there either.
    if (errno == ENOENT || errno == ENOTDIR) return ReadStatus::Missing;
    error = errnoText();
    return ReadStatus::Failed;
  }
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errnoText();
      ::close(fd);
      return ReadStatus::Failed;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return ReadStatus::Ok;
}

// Writes `data` to a new or truncated file at `path` and flushes it to disk.
bool writeDurably(const fs::path& path, const std::string& data, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = errnoText();
    return false;
  }
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errnoText();
      ::close(fd);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) {
    error = errnoText();
    ::close(fd);
    return false;
  }
  if (::close(fd) != 0) {
    error = errnoText();
    return false;
  }
  return true;
}

// Makes renames and new entries in `dir` durable.
bool syncDirectory(const fs::path& dir, std::string& error) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = errnoText();
    return false;
  }
  const bool ok = ::fsync(fd) == 0;
  if (!ok) error = errnoText();
  ::close(fd);
  return ok;
}

// A preference file is a JSON object whose values are all 32-bit integers.
std::map<std::string, int32_t> parsePrefs(const std::string& text, const std::string& fileName) {
  const LocatedJson doc = parseLocatedJson(text, fileName);
  if (!doc.value.is_object()) doc.fail(doc.value, "expected an object of integer preferences");
  std::map<std::string, int32_t> values;
  for (const auto& item : doc.value.items()) {
    const nlohmann::json& v = item.value();
    const std::string what = "value of \"" + item.key() + "\" ";
    if (!v.is_number_integer()) doc.fail(v, what + "is not an integer");
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    if (v.is_number_unsigned() ? v.get<uint64_t>() > static_cast<uint64_t>(kMax)
                               : v.get<int64_t>() < kMin || v.get<int64_t>() > kMax) {
      doc.fail(v, what + "is outside the 32-bit range");
    }
    values[item.key()] = static_cast<int32_t>(v.get<int64_t>());
  }
  return values;
}

std::string utcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

std::string envValue(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

}  // namespace

PreferenceStore::PreferenceStore(fs::path directory) : directory_(std::move(directory)) { load(); }

fs::path PreferenceStore::defaultDirectory() {
  if (std::string dir = envValue("SKIDPAD_PREFS_DIR"); !dir.empty()) return dir;
  // Relative XDG paths are invalid by that convention and are ignored.
  if (fs::path data = envValue("XDG_DATA_HOME"); !data.empty() && data.is_absolute()) return data / "skidpad";
  std::string home = envValue("HOME");
  if (home.empty()) {
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) home = user->pw_dir;
  }
  if (home.empty()) home = ".";
  return fs::path(home) / ".local" / "share" / "skidpad";
}

fs::path PreferenceStore::filePath() const { return directory_ / "prefs.json"; }

fs::path PreferenceStore::backupPath() const { return directory_ / "prefs.json.bak"; }

bool PreferenceStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

int32_t PreferenceStore::getInt(const std::string& key, int32_t fallback) const {
  const auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

void PreferenceStore::setInt(const std::string& key, int32_t value) {
  const auto [it, added] = values_.try_emplace(key, value);
  if (!added && it->second == value) return;
  it->second = value;
  dirty_ = true;
  save();
}

void PreferenceStore::deleteKey(const std::string& key) {
  if (values_.erase(key) == 0) return;
  dirty_ = true;
  save();
}

bool PreferenceStore::save() {
  if (!dirty_) return true;
  std::error_code ec;
  const bool created = fs::create_directories(directory_, ec);
  if (ec) {
    Log::error("preferences: cannot create directory " + quoted(directory_) + ": " + ec.message());
    return false;
  }
  std::string error;
  if (created && !syncDirectory(fs::absolute(directory_, ec).parent_path(), error)) {
    Log::error("preferences: cannot flush the parent of " + quoted(directory_) + ": " + error);
  }
  // A failed backup leaves the older backup in place; the main file is still
  // replaced safely, so the save goes on.
  if (mainGood_) refreshBackup();
  if (!writeMain()) return false;
  mainGood_ = true;
  dirty_ = false;
  return true;
}

void PreferenceStore::load() {
  if (loadFile(filePath())) {
    mainGood_ = true;
  } else if (loadFile(backupPath())) {
    Log::info("preferences: restored from backup " + quoted(backupPath()));
  }
}

bool PreferenceStore::loadFile(const fs::path& path) {
  std::string text;
  std::string error;
  switch (readFile(path, text, error)) {
    case ReadStatus::Missing:
      return false;
    case ReadStatus::Failed:
      Log::error("preferences: cannot read " + quoted(path) + ": " + error);
      setAside(path);
      return false;
    case ReadStatus::Ok:
      break;
  }
  try {
    values_ = parsePrefs(text, path.string());
    return true;
  } catch (const std::exception& e) {
    Log::error(std::string("preferences: corrupt file ") + e.what());
    setAside(path);
    return false;
  }
}

void PreferenceStore::setAside(const fs::path& path) {
  const std::string stamp = withSuffix(path, ".corrupt-" + utcStamp()).string();
  fs::path target = stamp;
  std::error_code ec;
  // Stops at the first free name; a failing check ends the search too, and
  // the rename below reports the problem.
  for (int n = 2; fs::symlink_status(target, ec).type() != fs::file_type::not_found && !ec; ++n) {
    target = stamp + "-" + std::to_string(n);
  }
  if (::rename(path.c_str(), target.c_str()) != 0) {
    Log::error("preferences: cannot move " + quoted(path) + " aside (" + errnoText() +
               "); the next save replaces it");
    return;
  }
  Log::info("preferences: kept the damaged file as " + quoted(target));
  std::string error;
  if (!syncDirectory(directory_, error)) {
    Log::error("preferences: cannot flush directory " + quoted(directory_) + ": " + error);
  }
}

bool PreferenceStore::refreshBackup() {
  const fs::path main = filePath();
  const fs::path backup = backupPath();
  const fs::path temp = withSuffix(backup, ".tmp");
  ::unlink(temp.c_str());
  std::string error;
  // Files are only ever replaced, never rewritten, so a hard link to the
  // current file stays a faithful copy. Filesystems without links get a copy.
  if (::link(main.c_str(), temp.c_str()) != 0) {
    std::string text;
    if (readFile(main, text, error) != ReadStatus::Ok || !writeDurably(temp, text, error)) {
      ::unlink(temp.c_str());
      Log::error("preferences: cannot write backup " + quoted(backup) + ": " + error);
      return false;
    }
  }
  if (::rename(temp.c_str(), backup.c_str()) != 0) {
    error = errnoText();
    ::unlink(temp.c_str());
    Log::error("preferences: cannot replace backup " + quoted(backup) + ": " + error);
    return false;
  }
  return true;
}

bool PreferenceStore::writeMain() {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : values_) doc[key] = value;
  const std::string text = doc.dump(2) + "\n";
  const fs::path main = filePath();
  const fs::path temp = withSuffix(main, ".tmp");
  std::string error;
  if (!writeDurably(temp, text, error)) {
    ::unlink(temp.c_str());
    Log::error("preferences: cannot save " + quoted(main) + ": " + error);
    return false;
  }
  if (::rename(temp.c_str(), main.c_str()) != 0) {
    error = errnoText();
    ::unlink(temp.c_str());
    Log::error("preferences: cannot save " + quoted(main) + ": " + error);
    return false;
  }
  if (!syncDirectory(directory_, error)) {
    Log::error("preferences: cannot flush directory " + quoted(directory_) + ": " + error);
    return false;
  }
  return true;
}

}  // namespace skidpad
