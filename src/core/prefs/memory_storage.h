// MemoryStorage: preference files kept in memory, for runs that must not
// touch the disk (tests, fuzzing) and engines set up without a backend.
#pragma once

#include "core/prefs/storage.h"

#include <map>
#include <string>

namespace skidpad {

class MemoryStorage : public Storage {
 public:
  MemoryStorage() = default;
  explicit MemoryStorage(std::map<std::string, std::string> files) : files_(std::move(files)) {}

  ReadStatus read(const std::string& name, std::size_t maxBytes, std::string& text, std::string& error) override;
  bool write(const std::string& name, const std::string& data, std::string& error) override;
  bool rename(const std::string& from, const std::string& to, std::string& error) override;
  bool remove(const std::string& name, std::string& error) override;
  bool exists(const std::string& name) override { return files_.count(name) != 0; }
  int removeLeftovers() override { return 0; }
  std::string describe(const std::string& name) const override { return name; }

  const std::map<std::string, std::string>& files() const { return files_; }
  // Number of writes of `name` so far.
  int writes(const std::string& name) const {
    const auto it = writes_.find(name);
    return it == writes_.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, std::string> files_;
  std::map<std::string, int> writes_;
};

}  // namespace skidpad
