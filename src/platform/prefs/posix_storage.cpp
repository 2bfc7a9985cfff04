// PosixStorage: regular files in a directory, written with fsync and rename.
//
// A temporary file is named "<name>.tmp-<pid>-<random>", unique per write, so
// games running at the same time never write into each other's temporary file;
// the pid tells later starts whether its writer is still alive.
#include "platform/prefs/posix_storage.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>

namespace skidpad {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTempMarker = ".tmp-";
constexpr std::time_t kLeftoverAgeSeconds = 600;

std::string errnoText() { return std::strerror(errno); }

std::string envValue(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

bool writeAll(int fd, const std::string& data, std::string& error) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errnoText();
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool fsyncPath(const fs::path& dir, std::string& error) {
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

// Whether a temporary file name's writer may still be using it.
bool writerMayBeAlive(const std::string& fileName, const struct stat& info) {
  if (std::time(nullptr) - info.st_mtime > kLeftoverAgeSeconds) return false;
  const std::size_t at = fileName.rfind(kTempMarker);
  if (at == std::string::npos) return false;  // an older version's fixed name
  const char* digits = fileName.c_str() + at + std::strlen(kTempMarker);
  char* end = nullptr;
  errno = 0;
  const long pid = std::strtol(digits, &end, 10);
  if (end == digits || *end != '-' || errno != 0 || pid <= 0) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

fs::path PosixStorage::defaultDirectory() {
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

Storage::ReadStatus PosixStorage::read(const std::string& name, std::size_t maxBytes, std::string& text,
                                       std::string& error) {
  // Non-blocking, so that a FIFO in the file's place cannot stall the open.
  const int fd = ::open(path(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // ENOTDIR: some part of the directory path is not a directory, so
    // there is no file to read there either.
    if (errno == ENOENT || errno == ENOTDIR) return ReadStatus::Missing;
    error = errnoText();
    return ReadStatus::Failed;
  }
  struct stat info {};
  ReadStatus status = ReadStatus::Ok;
  if (::fstat(fd, &info) != 0) {
    error = errnoText();
    status = ReadStatus::Failed;
  } else if (!S_ISREG(info.st_mode)) {
    error = "not a regular file";
    status = ReadStatus::Failed;
  } else if (static_cast<uint64_t>(info.st_size) > maxBytes) {
    error = "larger than " + std::to_string(maxBytes) + " bytes";
    status = ReadStatus::Failed;
  }
  char buffer[4096];
  while (status == ReadStatus::Ok) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errnoText();
      status = ReadStatus::Failed;
    } else if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
      // The file grew while being read.
      error = "larger than " + std::to_string(maxBytes) + " bytes";
      status = ReadStatus::Failed;
    } else {
      text.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  return status;
}

bool PosixStorage::write(const std::string& name, const std::string& data, std::string& error) {
  if (!ensureDirectory(error)) return false;
  std::string temp = path(name).string() + kTempMarker + std::to_string(::getpid()) + "-XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    error = errnoText();
    return false;
  }
  bool ok = ::fchmod(fd, 0644) == 0 || (error = errnoText(), false);
  ok = ok && writeAll(fd, data, error);
  ok = ok && (::fsync(fd) == 0 || (error = errnoText(), false));
  if (::close(fd) != 0 && ok) {
    error = errnoText();
    ok = false;
  }
  if (ok && ::rename(temp.c_str(), path(name).c_str()) != 0) {
    error = errnoText();
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  return syncDirectory(error);
}

bool PosixStorage::rename(const std::string& from, const std::string& to, std::string& error) {
  if (::rename(path(from).c_str(), path(to).c_str()) != 0) {
    error = errnoText();
    return false;
  }
  return syncDirectory(error);
}

bool PosixStorage::remove(const std::string& name, std::string& error) {
  if (::unlink(path(name).c_str()) != 0 && errno != ENOENT) {
    error = errnoText();
    return false;
  }
  return true;
}

bool PosixStorage::exists(const std::string& name) {
  struct stat info {};
  return ::lstat(path(name).c_str(), &info) == 0 || errno != ENOENT;
}

int PosixStorage::removeLeftovers() {
  std::error_code ec;
  int removed = 0;
  for (fs::directory_iterator it(directory_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string fileName = it->path().filename().string();
    const bool fixedName = fileName.size() > 4 && fileName.compare(fileName.size() - 4, 4, ".tmp") == 0;
    if (fileName.find(kTempMarker) == std::string::npos && !fixedName) continue;
    struct stat info {};
    if (::lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (writerMayBeAlive(fileName, info)) continue;
    removed += ::unlink(it->path().c_str()) == 0;
  }
  return removed;
}

bool PosixStorage::ensureDirectory(std::string& error) {
  std::error_code ec;
  const bool created = fs::create_directories(directory_, ec);
  if (ec) {
    error = "cannot create the directory: " + ec.message();
    return false;
  }
  // A new directory's own entry must reach the disk too.
  if (created) {
    const fs::path parent = fs::absolute(directory_, ec).parent_path();
    if (!ec) fsyncPath(parent, error);
  }
  return true;
}

bool PosixStorage::syncDirectory(std::string& error) {
  if (fsyncPath(directory_, error)) return true;
  error = "cannot flush the directory: " + error;
  return false;
}

}  // namespace skidpad
