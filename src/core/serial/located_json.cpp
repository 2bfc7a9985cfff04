// Builds the document through nlohmann's SAX interface while counting lines,
// then maps each value's address to the line it started on.
#include "core/serial/located_json.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace skidpad {
namespace {

using nlohmann::json;

// Line numbers of a value and its children, in the shape of the document.
struct LineTree {
  int line = 1;
  std::vector<LineTree> items;
  std::map<std::string, LineTree> members;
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
  LineTree rootLines;

 private:
  int currentLine() const {
    // The lexer has consumed one character past the token it just reported.
    std::size_t offset = static_cast<std::size_t>(*position_ - text_.data());
    return lineAt(text_, offset > 0 ? offset - 1 : 0);
  }

  // Places a new value in the current container; returns it and its line record.
  std::pair<json*, LineTree*> place(json&& v) {
    int line = currentLine();
    if (stack_.empty()) {
      root = std::move(v);
      rootLines.line = line;
      return {&root, &rootLines};
    }
    auto& [container, lines] = stack_.back();
    if (container->is_array()) {
      container->push_back(std::move(v));
      lines->items.push_back(LineTree{line, {}, {}});
      return {&container->back(), &lines->items.back()};
    }
    json& slot = (*container)[key_];
    slot = std::move(v);
    LineTree& record = lines->members[key_];
    record = LineTree{line, {}, {}};
    return {&slot, &record};
  }
  bool put(json&& v) {
    place(std::move(v));
    return true;
  }
  bool open(json&& v) {
    stack_.push_back(place(std::move(v)));
    return true;
  }
  bool close() {
    stack_.pop_back();
    return true;
  }

  const std::string& text_;
  const char** position_;
  std::vector<std::pair<json*, LineTree*>> stack_;
  std::string key_;
};

void mapLines(const json& node, const LineTree& lines, std::unordered_map<const json*, int>& out) {
  out.emplace(&node, lines.line);
  if (node.is_array()) {
    for (std::size_t i = 0; i < node.size() && i < lines.items.size(); ++i) mapLines(node[i], lines.items[i], out);
  } else if (node.is_object()) {
    for (auto it = node.begin(); it != node.end(); ++it) {
      auto found = lines.members.find(it.key());
      if (found != lines.members.end()) mapLines(it.value(), found->second, out);
    }
  }
}

}  // namespace

int LocatedJson::line(const json& node) const {
  if (&node == &value) return rootLine_;
  auto it = lines_.find(&node);
  return it == lines_.end() ? 1 : it->second;
}

void LocatedJson::fail(const json& node, const std::string& what) const { throw JsonError(file, line(node), what); }

LocatedJson parseLocatedJson(const std::string& text, const std::string& fileName) {
  const char* position = text.data();
  LineRecorder recorder(text, &position);
  recorder.file = fileName;
  CountingIterator first{text.data(), &position};
  CountingIterator last{text.data() + text.size(), &position};
  json::sax_parse(first, last, &recorder);
  LocatedJson doc;
  doc.file = fileName;
  doc.value = std::move(recorder.root);
  mapLines(doc.value, recorder.rootLines, doc.lines_);
  doc.rootLine_ = recorder.rootLines.line;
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
