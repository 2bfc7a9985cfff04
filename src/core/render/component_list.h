// ComponentList<T>: the live, enabled components of one kind, in the order they
// were enabled. Components add themselves when enabled and leave when disabled,
// so backends walk short lists instead of the whole scene.
#pragma once

#include <algorithm>
#include <vector>

namespace skidpad {

template <class T>
class ComponentList {
 public:
  void add(T* c) {
    if (std::find(items_.begin(), items_.end(), c) == items_.end()) items_.push_back(c);
  }
  void remove(T* c) { std::erase(items_, c); }
  const std::vector<T*>& items() const { return items_; }
  std::size_t size() const { return items_.size(); }

 private:
  std::vector<T*> items_;
};

}  // namespace skidpad
