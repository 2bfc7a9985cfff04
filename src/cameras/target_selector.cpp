// TargetSelector: the click, the ray through it and the follow target.
#include "cameras/target_selector.h"

#include "core/engine/engine.h"
#include "core/object/object.h"
#include "core/physics/physics_world.h"
#include "core/registry/type_registry.h"
#include "core/render/camera.h"
#include "packages/strategy_camera/strategy_camera.h"

namespace skidpad {

// Turns a press of mouse button 0 into a follow order for the strategy camera. beforeFirstFrame
// finds that camera and the render camera on the same object, and onFrame casts a ray from the
// pointer through the latter. The tag of the object hit decides between setting and clearing the
// target.
void TargetSelector::describe(TypeBuilder<TargetSelector>& b) {
  b.state("cam", &TargetSelector::cam).state("camera", &TargetSelector::camera).field("targetsTag", &TargetSelector::targetsTag);
}

void TargetSelector::beforeFirstFrame() {
  cam = Ref<StrategyCamera>(object().getComponent<StrategyCamera>());
  camera = Ref<Camera>(object().getComponent<Camera>());
}

void TargetSelector::onFrame() {
  const Input& in = engine().input();
  // Tested first, so frames without a press cost no ray cast.
  if (!in.getMouseButtonDown(0)) return;
  // The object must carry a strategy camera and a camera.
  PhysicsWorld* world = PhysicsWorld::of(engine());
  if (!cam || !camera || !world) return;
  const Ray ray = camera->screenPointToRay(in.pointerPosition());
  RaycastHit hit;
  if (!world->raycast(ray.origin, ray.direction, hit)) return;
  Transform* picked = hit.transform();
  // A hit that yields no transform keeps the current follow target.
  if (!picked) return;
  if (picked->object().compareTag(targetsTag))
    cam->setFollowTarget(picked);
  else
    cam->clearFollowTarget();
}

}  // namespace skidpad
