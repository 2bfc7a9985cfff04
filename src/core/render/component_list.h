// ComponentList<T>: the live, enabled components of one kind, in the order they
// were enabled. Components add themselves when enabled and leave when disabled,
// so backends walk short lists instead of the whole scene. Adding and removing
// take constant time: a removal leaves a hole that the next read closes, so
// building or tearing down a scene of many components stays linear.
#pragma once

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace skidpad {

template <class T>
class ComponentList {
 public:
  void add(T* c) {
    if (!index_.emplace(c, items_.size()).second) return;
    items_.push_back(c);
  }
  void remove(T* c) {
    auto it = index_.find(c);
    if (it == index_.end()) return;
    items_[it->second] = nullptr;
    index_.erase(it);
    ++holes_;
  }
  const std::vector<T*>& items() const {
    closeHoles();
    return items_;
  }
  std::size_t size() const { return index_.size(); }

 private:
  void closeHoles() const {
    if (holes_ == 0) return;
    std::erase(items_, nullptr);
    for (std::size_t i = 0; i < items_.size(); ++i) index_[items_[i]] = i;
    holes_ = 0;
  }

  mutable std::vector<T*> items_;
  mutable std::unordered_map<T*, std::size_t> index_;
  mutable std::size_t holes_ = 0;
};

}  // namespace skidpad
