// Storage: where the preference store keeps its files. A flat set of small
// named files, each read whole and replaced whole; backends decide where the
// bytes live (a directory on disk, browser storage, memory in tests).
#pragma once

#include <cstddef>
#include <string>

namespace skidpad {

class Storage {
 public:
  enum class ReadStatus { Ok, Missing, Failed };

  virtual ~Storage() = default;

  // Reads file `name` whole into `text`. Anything that is not a plain file of
  // at most `maxBytes` bytes fails with a reason in `error`.
  virtual ReadStatus read(const std::string& name, std::size_t maxBytes, std::string& text,
                          std::string& error) = 0;
  // Replaces `name` with `data` atomically and durably: whatever happens, the
  // file afterwards holds either its old or its new contents in full. With
  // several writers the last one wins whole.
  virtual bool write(const std::string& name, const std::string& data, std::string& error) = 0;
  // Moves `from` to `to`, replacing `to`; used to keep damaged files aside.
  virtual bool rename(const std::string& from, const std::string& to, std::string& error) = 0;
  virtual bool remove(const std::string& name, std::string& error) = 0;
  virtual bool exists(const std::string& name) = 0;
  // Deletes what interrupted writes left behind; returns how many were removed.
  virtual int removeLeftovers() = 0;
  // Where `name` lives, for messages ("/home/me/.local/share/skidpad/prefs.json").
  virtual std::string describe(const std::string& name) const = 0;
};

}  // namespace skidpad
