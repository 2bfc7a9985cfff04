// JSON parsing that remembers where each value starts, so file errors can say
// "file:line: what is wrong". Parsing refuses what no game file holds and what
// would harm the reader: repeated keys, nesting deeper than kMaxDepth, numbers
// beyond a double, and files above kMaxFileBytes.
#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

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
  // Deepest nesting of arrays and objects accepted.
  static constexpr int kMaxDepth = 512;
  // Largest file loadLocatedJson reads, far above any real level.
  static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

  LocatedJson();
  ~LocatedJson();
  LocatedJson(LocatedJson&&) noexcept;
  LocatedJson& operator=(LocatedJson&&) noexcept;

  nlohmann::json value;
  std::string file;

  // Line (1-based) where `node`, a value inside `value`, starts; 1 if unknown.
  // Found by reading the text again, without building a second tree.
  int line(const nlohmann::json& node) const;
  // Throws a JsonError that points at `node`.
  [[noreturn]] void fail(const nlohmann::json& node, const std::string& what) const;

 private:
  friend LocatedJson parseLocatedJson(std::string text, const std::string& fileName);
  std::string text_;
};

// Parses `text`; bad JSON throws a JsonError naming `fileName` and the line.
LocatedJson parseLocatedJson(std::string text, const std::string& fileName);
// Reads and parses a regular file; an unreadable or oversized file throws a
// JsonError at line 1.
LocatedJson loadLocatedJson(const std::string& path);

// A JSON library error met while reading a document, as a JsonError of `file`.
JsonError jsonLibraryError(const std::string& file, const nlohmann::json::exception& e);

// True when `d` becomes a finite float (rounding included).
inline bool fitsFloat(double d) { return std::fabs(d) < std::ldexp(1.0, 128) - std::ldexp(1.0, 103); }

}  // namespace skidpad
