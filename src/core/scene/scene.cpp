// Scene: ownership of a scene's objects.
#include "core/scene/scene.h"

#include "core/object/object.h"

#include <algorithm>

namespace skidpad {

// Keeps a scene's objects in one flat owning list, where only each transform's parent shows the
// hierarchy; lookups scan the list and pass over objects no longer alive.
Scene::~Scene() = default;

std::vector<Object*> Scene::roots() const {
  std::vector<Object*> out;
  for (auto& o : objects_)
    if (o->alive() && !o->transform().parent()) out.push_back(o.get());
  return out;
}

Object* Scene::find(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (auto& o : objects_) {
    if (!o->alive() || o->transform().parent() || o->name() != first) continue;
    if (slash == std::string_view::npos) return o.get();
    // A root that lacks the rest of the path does not end the search: a later root of the same
    // name is tried.
    if (Transform* t = o->transform().find(path.substr(slash + 1))) return &t->object();
  }
  return nullptr;
}

Object& Scene::adopt(std::unique_ptr<Object> object) {
  object->scene_ = this;
  objects_.push_back(std::move(object));
  // The reference survives growth of the list, which moves the pointers and not the objects.
  return *objects_.back();
}

void Scene::removeDestroyed(const std::vector<const Object*>& sortedDestroyed) {
  std::erase_if(objects_, [&](const std::unique_ptr<Object>& o) {
    return std::binary_search(sortedDestroyed.begin(), sortedDestroyed.end(), o.get());
  });
}

}  // namespace skidpad
