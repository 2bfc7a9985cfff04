// JSON parsing that remembers the line each value starts on, so file errors
// can say "file:line: what is wrong".
#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <memory>

namespace skidpad {

// A file error whose message reads "file:line: what is wrong".
class JsonError : public std::runtime_error {
 public:
  JsonError(const std::string& file, int line, const std::string& what)
      : std::runtime_error(file + ":" + std::to_string(line) + ": " + what), file_(file), line_(line) {}
  const std::string& file() const { return file_; }
  int line() const { return line_; }

 private:
  std::string file_;
  int line_;
};

// A parsed document that can tell the line of every value in it.
class LocatedJson {
 public:
  LocatedJson();
  ~LocatedJson();
  LocatedJson(LocatedJson&&) noexcept;
  LocatedJson& operator=(LocatedJson&&) noexcept;

  nlohmann::json value;
  std::string file;

  // Line (1-based) where `node`, a value inside `value`, starts; 1 if unknown.
  int line(const nlohmann::json& node) const;
  // Throws a JsonError that points at `node`.
  [[noreturn]] void fail(const nlohmann::json& node, const std::string& what) const;

 private:
  friend LocatedJson parseLocatedJson(const std::string& text, const std::string& fileName);
  struct LineIndex;
  const LineIndex& lineIndex() const;
  std::string text_;
  mutable std::unique_ptr<LineIndex> index_;
};

// Parses `text`; bad JSON throws a JsonError naming `fileName` and the line.
LocatedJson parseLocatedJson(const std::string& text, const std::string& fileName);
// Reads and parses a file; an unreadable file throws a JsonError at line 1.
LocatedJson loadLocatedJson(const std::string& path);

}  // namespace skidpad
