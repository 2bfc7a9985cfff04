// Fuzzes the located JSON reader: any text either parses or fails with a
// JsonError, and every value of a parsed document has a line inside the text.
#include "core/serial/located_json.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void checkLines(const skidpad::LocatedJson& doc, const nlohmann::json& node, int lines, int& budget) {
  if (--budget < 0) return;
  const int line = doc.line(node);
  if (line < 1 || line > lines) std::abort();
  if (node.is_structured()) {
    for (const auto& child : node) checkLines(doc, child, lines, budget);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const skidpad::LocatedJson doc = skidpad::parseLocatedJson(text, "fuzz.json");
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    int budget = 64;  // lines of the first values only: each one reads the text again
    checkLines(doc, doc.value, lines, budget);
  } catch (const skidpad::JsonError& e) {
    if (e.line() < 1) std::abort();
  }
  return 0;
}
