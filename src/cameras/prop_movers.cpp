// The prop movers' frame steps.
#include "cameras/prop_movers.h"

#include "core/engine/engine.h"
#include "core/object/transform.h"
#include "core/registry/type_registry.h"
#include "core/render/camera.h"

namespace skidpad {

namespace {
// Steps each component's own object once a frame, with no state beyond its transform and settings.
// The climb scales with the frame time, while the two spins add a fixed step. CameraTarget turns
// in afterFrame, the others in onFrame.
constexpr float kGrTurnPerFrame = 0.3f;
}

void faceCamera::onFrame() {
  if (Camera* main = Camera::main(engine())) transform().lookAt(main->transform().position());
}

void Rotate::onFrame() { transform().rotate(speed); }

void SMM::onFrame() {
  // At a verticalSpeed of 2, a frame of 0.5 s lifts the object by 1.
  transform().setPosition(transform().position() + Vec3::up() * verticalSpeed * engine().clock().deltaTime);
}

void CameraTarget::afterFrame() {
  if (m_TargetOffset) transform().lookAt(m_TargetOffset->position());
}

void GRCamRotate::onFrame() { transform().rotate(Vec3{0, kGrTurnPerFrame, 0}); }

void Rotate::describe(TypeBuilder<Rotate>& b) { b.field("speed", &Rotate::speed); }

void SMM::describe(TypeBuilder<SMM>& b) { b.field("verticalSpeed", &SMM::verticalSpeed); }

void CameraTarget::describe(TypeBuilder<CameraTarget>& b) { b.field("m_TargetOffset", &CameraTarget::m_TargetOffset); }

}  // namespace skidpad
