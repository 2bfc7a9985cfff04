// ComponentList<T>: the live, enabled components of one kind, in the order they
// were enabled. Components add themselves when enabled and leave when disabled,
// so backends walk short lists instead of the whole scene.
//
// Adding and removing take constant time: a removed component leaves a null
// in its place, and the holes are closed (in one pass, order kept) by the next
// items(). A walk during which a component leaves therefore meets a null where
// it was; walks whose calls may disable components skip nulls.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace skidpad {

template <class T>
class ComponentList {
 public:
  void add(T* c) {
    if (slots_.emplace(c, items_.size()).second) items_.push_back(c);
  }
  void remove(T* c) {
    auto it = slots_.find(c);
    if (it == slots_.end()) return;
    items_[it->second] = nullptr;
    slots_.erase(it);
  }
  const std::vector<T*>& items() const {
    if (slots_.size() != items_.size()) closeHoles();
    return items_;
  }
  std::size_t size() const { return slots_.size(); }

 private:
  void closeHoles() const {
    std::size_t kept = 0;
    for (T* c : items_) {
      if (!c) continue;
      slots_[c] = kept;
      items_[kept++] = c;
    }
    items_.resize(kept);
  }

  mutable std::vector<T*> items_;
  // Where each listed component sits in items_.
  mutable std::unordered_map<T*, std::size_t> slots_;
};

}  // namespace skidpad
