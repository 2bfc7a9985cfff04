// CMM: the three camera handlers.
#include "cameras/camera_buttons.h"

#include "core/registry/type_registry.h"
#include "core/render/camera.h"

namespace skidpad {

namespace {
constexpr int kCameraCount = 3;
}

void CMM::describe(TypeBuilder<CMM>& b) {
  b.field("cams", &CMM::cams)
      .operation("CameraRig", &CMM::CameraRig)
      .operation("CameraB", &CMM::CameraB)
      .operation("CameraF", &CMM::CameraF);
}

void CMM::CameraRig() { choose(0); }
void CMM::CameraB() { choose(1); }
void CMM::CameraF() { choose(2); }

void CMM::choose(int chosen) {
  for (int i = 0; i < kCameraCount; ++i) {
    // A scene with fewer cameras stops at the first missing one.
    if (i >= static_cast<int>(cams.size())) return;
    if (Camera* c = cams[static_cast<std::size_t>(i)].get()) c->setEnabled(i == chosen);
  }
}

}  // namespace skidpad
