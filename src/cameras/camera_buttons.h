// CMM: three UI-button handlers that choose one of three cameras (the rig
// camera, camera B, camera F) by enabling it and disabling the other two.
#pragma once

#include "core/object/component.h"
#include "core/object/ref.h"

#include <vector>

namespace skidpad {

class Camera;

class CMM final : public Component {
 public:
  std::vector<Ref<Camera>> cams;

  void CameraRig();
  void CameraB();
  void CameraF();

  static void describe(TypeBuilder<CMM>& b);

 private:
  // Enables camera `chosen` and disables the others, in index order 0, 1, 2.
  void choose(int chosen);
};

}  // namespace skidpad
