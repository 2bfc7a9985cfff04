// DemoScene: camera tilt buttons.
#include "effects/demo_scene.h"

#include "core/object/object.h"
#include "core/registry/type_registry.h"
#include "core/render/camera.h"

namespace skidpad {

// Looks up the main camera once and binds it to whichever buttons are set, so a later change of
// main camera is not followed. With no main camera the clicks do nothing.
void DemoScene::beforeFirstFrame() {
  Ref<Transform> camera;
  if (Camera* c = Camera::main(engine())) camera = Ref<Transform>(&c->transform(), c->object().lifeToken());
  if (UiButton* b = btn45.get()) listen(*b, camera, 45);
  if (UiButton* b = btn90.get()) listen(*b, camera, 90);
}

void DemoScene::listen(UiButton& button, Ref<Transform> camera, float angle) {
  button.onClick.addListener([self = Ref<DemoScene>(this), camera, angle] {
    // The button may outlive this component or the camera, so both are tested at each click.
    if (self && camera) self->SetXRotation(*camera, angle);
  });
}

void DemoScene::SetXRotation(Transform& t, float angle) {
  // Yaw and roll are read back first: (10, 30, 0) with angle 45 is set to (45, 30, 0).
  Vec3 e = t.localEulerAngles();
  t.setLocalEulerAngles({angle, e.y, e.z});
}

void DemoScene::describe(TypeBuilder<DemoScene>& b) {
  b.field("btn45", &DemoScene::btn45).field("btn90", &DemoScene::btn90);
}

}  // namespace skidpad
