// drive: the frame's move and turn.
#include "vehicle/kinematic_drive.h"

#include "core/engine/engine.h"
#include "core/object/transform.h"
#include "core/registry/type_registry.h"

namespace skidpad {

void drive::onFrame() {
  const Input& in = engine().input();
  const float v = in.virtualAxis("Vertical");
  const float h = in.virtualAxis("Horizontal");
  const float dt = engine().clock().deltaTime;
  // The move comes before the turn, so it uses the heading from before this frame's rotation. Full
  // axes with a 0.02 s frame give 0.2 units and 2 degrees.
  transform().translate(Vec3::forward() * (v * speed * dt));
  transform().rotate(Vec3::up(), h * rotationSpeed * dt);
}

void drive::describe(TypeBuilder<drive>& b) {
  b.state("speed", &drive::speed).state("rotationSpeed", &drive::rotationSpeed);
}

}  // namespace skidpad
