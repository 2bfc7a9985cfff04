// Builds the document through nlohmann's SAX interface while counting lines,
// then maps each value's address to the line it started on.
#include "core/serial/located_json.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

namespace skidpad {
namespace {

using nlohmann::json;

// Where one value sits: its line, its container and its place in it.
struct NodeRecord {
  int line;
  int parent;          // index of the containing value's record; -1 for the root
  std::size_t index;   // position in a containing array
  std::string key;     // name in a containing object
};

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

class LineRecorder {
 public:
  LineRecorder(const std::string& text, const char** position) : text_(text), position_(position) {}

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
    key_ = k;
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
    std::string what = ex.what();
    // nlohmann's messages start with "[json.exception.parse_error.101] parse error at line ..., column ...: "
    auto colon = what.find(": ", what.find("parse error"));
    if (colon != std::string::npos) what = what.substr(colon + 2);
    throw JsonError(file, lineAt(text_, position > 0 ? position - 1 : 0), "bad JSON: " + what);
  }

  std::string file;
  json root;
  std::vector<NodeRecord> nodes;

 private:
  // Line of the last character read. The lexer reads one character past the
  // token it just reported; positions only grow, so lines are counted on the go.
  int currentLine() {
    std::size_t offset = static_cast<std::size_t>(*position_ - text_.data());
    std::size_t upTo = std::min(offset > 0 ? offset - 1 : 0, text_.size());
    if (upTo > countedTo_) {
      countedLines_ += static_cast<int>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(countedTo_),
                                                   text_.begin() + static_cast<std::ptrdiff_t>(upTo), '\n'));
      countedTo_ = upTo;
    }
    return 1 + countedLines_;
  }

  // Places a new value in the current container and records where it went.
  json* place(json&& v) {
    int line = currentLine();
    if (stack_.empty()) {
      root = std::move(v);
      nodes.push_back({line, -1, 0, {}});
      return &root;
    }
    auto [container, record] = stack_.back();
    if (container->is_array()) {
      nodes.push_back({line, record, container->size(), {}});
      container->push_back(std::move(v));
      return &container->back();
    }
    nodes.push_back({line, record, 0, key_});
    json& slot = (*container)[key_];
    slot = std::move(v);
    return &slot;
  }
  bool put(json&& v) {
    place(std::move(v));
    return true;
  }
  bool open(json&& v) {
    json* at = place(std::move(v));
    stack_.push_back({at, static_cast<int>(nodes.size()) - 1});
    return true;
  }
  bool close() {
    stack_.pop_back();
    return true;
  }

  const std::string& text_;
  const char** position_;
  std::vector<std::pair<json*, int>> stack_;
  std::string key_;
  std::size_t countedTo_ = 0;
  int countedLines_ = 0;
};

// Steps (object keys, array indices) from `root` to `target`, found by address;
// false when `target` is not inside `root`.
bool findPath(const json& root, const json* target, std::vector<std::string>& keys, std::vector<std::size_t>& indices) {
  if (&root == target) return true;
  if (root.is_array()) {
    for (std::size_t i = 0; i < root.size(); ++i) {
      keys.emplace_back();
      indices.push_back(i);
      if (findPath(root[i], target, keys, indices)) return true;
      keys.pop_back();
      indices.pop_back();
    }
  } else if (root.is_object()) {
    for (auto it = root.begin(); it != root.end(); ++it) {
      keys.push_back(it.key());
      indices.push_back(0);
      if (findPath(it.value(), target, keys, indices)) return true;
      keys.pop_back();
      indices.pop_back();
    }
  }
  return false;
}

}  // namespace

// The line map is made only when a line is asked for, which happens when
// something is wrong: the happy path pays for a plain parse alone.
struct LocatedJson::LineIndex {
  json tree;
  std::vector<std::pair<const json*, int>> lines;
  int rootLine = 1;
};

LocatedJson::LocatedJson() = default;
LocatedJson::~LocatedJson() = default;
LocatedJson::LocatedJson(LocatedJson&&) noexcept = default;
LocatedJson& LocatedJson::operator=(LocatedJson&&) noexcept = default;

const LocatedJson::LineIndex& LocatedJson::lineIndex() const {
  if (index_) return *index_;
  auto index = std::make_unique<LineIndex>();
  const char* position = text_.data();
  LineRecorder recorder(text_, &position);
  recorder.file = file;
  CountingIterator first{text_.data(), &position};
  CountingIterator last{text_.data() + text_.size(), &position};
  json::sax_parse(first, last, &recorder);
  index->tree = std::move(recorder.root);
  // Addresses are final only now that every container is complete; parents
  // come before children in the records, so one pass finds them all.
  const auto& nodes = recorder.nodes;
  std::vector<const json*> where(nodes.size());
  index->lines.reserve(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const NodeRecord& n = nodes[i];
    if (n.parent < 0) {
      where[i] = &index->tree;
      index->rootLine = n.line;
      continue;
    }
    const json& container = *where[static_cast<std::size_t>(n.parent)];
    where[i] = container.is_array() ? &container[n.index] : &*container.find(n.key);
    index->lines.emplace_back(where[i], n.line);
  }
  std::sort(index->lines.begin(), index->lines.end());
  index_ = std::move(index);
  return *index_;
}

int LocatedJson::line(const json& node) const {
  std::vector<std::string> keys;
  std::vector<std::size_t> indices;
  if (!findPath(value, &node, keys, indices)) return 1;
  const LineIndex& index = lineIndex();
  const json* at = &index.tree;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (at->is_array() && indices[i] < at->size()) {
      at = &(*at)[indices[i]];
    } else if (at->is_object() && at->contains(keys[i])) {
      at = &*at->find(keys[i]);
    } else {
      return 1;
    }
  }
  if (at == &index.tree) return index.rootLine;
  auto it = std::lower_bound(index.lines.begin(), index.lines.end(), std::pair<const json*, int>(at, 0),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
  return it != index.lines.end() && it->first == at ? it->second : 1;
}

void LocatedJson::fail(const json& node, const std::string& what) const { throw JsonError(file, line(node), what); }

LocatedJson parseLocatedJson(const std::string& text, const std::string& fileName) {
  LocatedJson doc;
  doc.file = fileName;
  doc.text_ = text;
  try {
    doc.value = json::parse(text);
  } catch (const json::parse_error& e) {
    std::string what = e.what();
    auto colon = what.find(": ", what.find("parse error"));
    if (colon != std::string::npos) what = what.substr(colon + 2);
    throw JsonError(fileName, lineAt(text, e.byte > 0 ? e.byte - 1 : 0), "bad JSON: " + what);
  }
  return doc;
}

LocatedJson loadLocatedJson(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw JsonError(path, 1, "cannot open the file");
  std::ostringstream text;
  text << in.rdbuf();
  return parseLocatedJson(text.str(), path);
}

}  // namespace skidpad
