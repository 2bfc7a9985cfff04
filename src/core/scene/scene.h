// Scene: one loaded scene file and the objects it owns.
#pragma once

#include "core/object/object.h"

#include <memory>
#include <string>
#include <vector>

namespace skidpad {

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }

  // Every object of the scene, roots and descendants, in creation order.
  const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }
  // Root objects in creation order.
  std::vector<Object*> roots() const;
  // Object by a slash-separated path of names from the scene root, or nullptr.
  Object* find(std::string_view path) const;

  // Takes ownership of `object`.
  Object& adopt(std::unique_ptr<Object> object);
  // Frees the given destroyed objects of this scene (sorted by address),
  // keeping the order of the rest; the others are not read.
  void removeDestroyed(const std::vector<const Object*>& sortedDestroyed);

 private:
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<Object>> objects_;
};

}  // namespace skidpad
