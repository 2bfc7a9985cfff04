// Parses through nlohmann's SAX interface with an iterator that tracks the
// read position, so that the parser's own checks and ours (repeated keys,
// depth) stop with the line of the fault. The line of a value asked for later
// is found by a second pass over the text that follows the value's path
// without building anything.
#include "core/serial/located_json.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace skidpad {
namespace {

using nlohmann::json;

// Iterator over the text that keeps the shared read position up to date.
struct CountingIterator {
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  const char* at;
  const char** furthest;

  reference operator*() const { return *at; }
  CountingIterator& operator++() {
    ++at;
    *furthest = at;
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const CountingIterator& o) const { return at == o.at; }
  bool operator!=(const CountingIterator& o) const { return at != o.at; }
};

int lineAt(const std::string& text, std::size_t offset) {
  offset = std::min(offset, text.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// The library's message without its "[json.exception...] " tag and its own
// (less exact) position.
std::string libraryMessage(const nlohmann::json::exception& e) {
  std::string what = e.what();
  if (what.starts_with("[json.exception.")) {
    const auto end = what.find("] ");
    if (end != std::string::npos) what.erase(0, end + 2);
  }
  if (what.starts_with("parse error")) {
    const auto colon = what.find(": ");
    if (colon != std::string::npos) what.erase(0, colon + 2);
  }
  return what;
}

// Reads a document, calling the derived class for each value with the line
// of the last character read. Positions only grow, so lines are counted as
// the parse goes.
class LineTracker {
 public:
  LineTracker(const std::string& text, const std::string& file) : text_(text), file_(file) {}

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
    throw JsonError(file_, lineAt(text_, position > 0 ? position - 1 : 0), "bad JSON: " + libraryMessage(ex));
  }

 protected:
  // Runs the SAX parse of the whole text with `sax` (which derives from this).
  template <class Sax>
  bool run(Sax& sax) {
    CountingIterator first{text_.data(), &position_};
    CountingIterator last{text_.data() + text_.size(), &position_};
    return json::sax_parse(first, last, &sax);
  }

  int currentLine() {
    const std::size_t offset = static_cast<std::size_t>(position_ - text_.data());
    const std::size_t upTo = std::min(offset > 0 ? offset - 1 : 0, text_.size());
    if (upTo > countedTo_) {
      countedLines_ += static_cast<int>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(countedTo_),
                                                   text_.begin() + static_cast<std::ptrdiff_t>(upTo), '\n'));
      countedTo_ = upTo;
    }
    return 1 + countedLines_;
  }
  [[noreturn]] void failHere(const std::string& what) { throw JsonError(file_, currentLine(), what); }

  const std::string& text_;
  const std::string& file_;

 private:
  const char* position_ = text_.data();
  std::size_t countedTo_ = 0;
  int countedLines_ = 0;
};

// Builds the document, refusing repeated keys and deep nesting.
class TreeBuilder : public LineTracker {
 public:
  using LineTracker::LineTracker;

  json build() {
    run(*this);
    return std::move(root_);
  }

  bool null() { return put(json(nullptr)); }
  bool boolean(bool v) { return put(json(v)); }
  bool number_integer(json::number_integer_t v) { return put(json(v)); }
  bool number_unsigned(json::number_unsigned_t v) { return put(json(v)); }
  bool number_float(json::number_float_t v, const std::string&) { return put(json(v)); }
  bool string(std::string& v) { return put(json(std::move(v))); }
  bool binary(json::binary_t& v) { return put(json(std::move(v))); }
  bool start_object(std::size_t) { return open(json::object()); }
  bool start_array(std::size_t) { return open(json::array()); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool key(std::string& k) {
    if (stack_.back()->contains(k)) failHere("repeated key \"" + k + "\"");
    key_ = std::move(k);
    return true;
  }

 private:
  json* place(json&& v) {
    if (stack_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    json& container = *stack_.back();
    if (container.is_array()) {
      container.push_back(std::move(v));
      return &container.back();
    }
    json& slot = container[key_];
    slot = std::move(v);
    return &slot;
  }
  bool put(json&& v) {
    place(std::move(v));
    return true;
  }
  bool open(json&& v) {
    if (stack_.size() >= static_cast<std::size_t>(LocatedJson::kMaxDepth)) {
      failHere("nested deeper than " + std::to_string(LocatedJson::kMaxDepth) + " levels");
    }
    stack_.push_back(place(std::move(v)));
    return true;
  }
  bool close() {
    stack_.pop_back();
    return true;
  }

  json root_;
  std::vector<json*> stack_;
  std::string key_;
};

// One step from a container to a value in it.
struct Step {
  std::size_t index = 0;  // in an array
  std::string key;        // in an object
};

// Follows the text to the value at `target` and notes the line it starts on.
class PathFinder : public LineTracker {
 public:
  PathFinder(const std::string& text, const std::string& file, const std::vector<Step>& target)
      : LineTracker(text, file), target_(target) {}

  int find() {
    run(*this);
    return line_;
  }

  bool null() { return scalar(); }
  bool boolean(bool) { return scalar(); }
  bool number_integer(json::number_integer_t) { return scalar(); }
  bool number_unsigned(json::number_unsigned_t) { return scalar(); }
  bool number_float(json::number_float_t, const std::string&) { return scalar(); }
  bool string(std::string&) { return scalar(); }
  bool binary(json::binary_t&) { return scalar(); }
  bool start_object(std::size_t) { return open(false); }
  bool start_array(std::size_t) { return open(true); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool key(std::string& k) {
    frames_.back().key = std::move(k);
    return true;
  }

 private:
  struct Frame {
    bool array;
    bool onPath;  // this container lies on the way to the target
    std::size_t next = 0;
    std::string key;
  };

  // Whether the value starting now lies on the target's path; notes the line
  // when it is the target itself.
  bool starting() {
    const std::size_t depth = frames_.size();
    bool onPath = depth == 0;
    if (depth > 0 && frames_.back().onPath) {
      const Frame& f = frames_.back();
      const Step& step = target_[depth - 1];
      onPath = f.array ? f.next == step.index : f.key == step.key;
    }
    if (onPath && depth == target_.size()) line_ = currentLine();
    return onPath;
  }
  void advance() {
    if (!frames_.empty()) ++frames_.back().next;
  }
  bool scalar() {
    starting();
    advance();
    return line_ == 0;
  }
  bool open(bool array) {
    const bool onPath = starting() && frames_.size() < target_.size();
    frames_.push_back({array, onPath, 0, {}});
    return line_ == 0;
  }
  bool close() {
    frames_.pop_back();
    advance();
    return true;
  }

  const std::vector<Step>& target_;
  std::vector<Frame> frames_;
  int line_ = 0;
};

// Steps from `root` to `target`, found by address; false when `target` is
// not inside `root`. Recursion is bounded by the parser's depth limit.
bool findPath(const json& root, const json* target, std::vector<Step>& path) {
  if (&root == target) return true;
  if (root.is_array()) {
    for (std::size_t i = 0; i < root.size(); ++i) {
      path.push_back({i, {}});
      if (findPath(root[i], target, path)) return true;
      path.pop_back();
    }
  } else if (root.is_object()) {
    for (auto it = root.begin(); it != root.end(); ++it) {
      path.push_back({0, it.key()});
      if (findPath(it.value(), target, path)) return true;
      path.pop_back();
    }
  }
  return false;
}

std::string errnoText() { return std::strerror(errno); }

}  // namespace

LocatedJson::LocatedJson() = default;
LocatedJson::~LocatedJson() = default;
LocatedJson::LocatedJson(LocatedJson&&) noexcept = default;
LocatedJson& LocatedJson::operator=(LocatedJson&&) noexcept = default;

int LocatedJson::line(const json& node) const {
  std::vector<Step> path;
  if (!findPath(value, &node, path)) return 1;
  const int found = PathFinder(text_, file, path).find();
  return found > 0 ? found : 1;
}

void LocatedJson::fail(const json& node, const std::string& what) const { throw JsonError(file, line(node), what); }

LocatedJson parseLocatedJson(std::string text, const std::string& fileName) {
  LocatedJson doc;
  doc.file = fileName;
  doc.text_ = std::move(text);
  doc.value = TreeBuilder(doc.text_, doc.file).build();
  return doc;
}

LocatedJson loadLocatedJson(const std::string& path) {
  // Only regular files are read, and not without limit: a FIFO or a device
  // in a scene's place must not stall or fill the game.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw JsonError(path, 1, "cannot open the file: " + errnoText());
  struct stat info {};
  std::string error;
  if (::fstat(fd, &info) != 0) {
    error = errnoText();
  } else if (!S_ISREG(info.st_mode)) {
    error = "not a regular file";
  } else if (static_cast<uint64_t>(info.st_size) > LocatedJson::kMaxFileBytes) {
    error = "larger than " + std::to_string(LocatedJson::kMaxFileBytes >> 20) + " MB";
  }
  std::string text;
  if (error.empty()) {
    text.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < text.size()) {
      const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) error = errnoText();
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    text.resize(done);
  }
  ::close(fd);
  if (!error.empty()) throw JsonError(path, 1, "cannot read the file: " + error);
  return parseLocatedJson(std::move(text), path);
}

JsonError jsonLibraryError(const std::string& file, const nlohmann::json::exception& e) {
  return JsonError(file, 1, libraryMessage(e));
}

}  // namespace skidpad
