// SceneBuilder: turns a scene document into a ScenePlan — objects, transforms,
// tags, layers, components with their fields, references by path, and prefab
// instances with overrides. Every fault is a JsonError "file:line: what".
//
// Object entry keys: "name", "tag", "layer", "active", "position", "rotation"
// (Euler degrees [x, y, z] or quaternion [x, y, z, w]), "scale", "components",
// "children", and for a prefab instance "prefab" (a file under prefabs/) with
// "overrides": [{"path": "Body/Wheel", <object keys>, "components": {TYPE:
// {FIELD: value}}}]. Component entries are {"type": TYPE, "enabled": bool,
// FIELD: value, ...}. References are object paths: in a scene from a root
// ("Car/Body"), in a prefab from the prefab's root ("Body"; "." is the root
// itself; a leading "/" starts at the scene's roots); {"object": path,
// "component": TYPE} names a component explicitly.
#pragma once

#include "core/scene/scene_plan.h"
#include "core/serial/located_json.h"

#include <string>

namespace skidpad {

class Engine;

class SceneBuilder {
 public:
  SceneBuilder(Engine& engine, std::string assetsDir) : engine_(engine), assetsDir_(std::move(assetsDir)) {}

  // Builds a plan from a parsed scene document.
  ScenePlan build(const LocatedJson& scene, std::string name, int buildIndex) const;

 private:
  Engine& engine_;
  std::string assetsDir_;
};

}  // namespace skidpad
