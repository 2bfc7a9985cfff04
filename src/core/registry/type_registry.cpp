// The registry's look-ups that need no template, and name lists for messages.
#include "core/registry/type_registry.h"

namespace skidpad {

std::string joinNames(const std::vector<std::string>& names) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) out += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
  return out;
}

std::string TypeRegistry::namesOf(std::type_index type) const {
  auto it = byType_.find(type);
  if (it == byType_.end() || it->second.empty()) return "component";
  std::vector<std::string> names;
  for (const TypeInfo* info : it->second) names.push_back(info->name);
  return joinNames(names);
}

}  // namespace skidpad
