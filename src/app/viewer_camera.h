// ViewerCamera: the replay viewer's own view of the replayed drive: the
// drive's own camera, a chase view behind the car, the driver's seat, or a
// free camera flown with the viewer's keys and mouse. Its camera outranks
// every camera of the drive (highest depth), so those go on running exactly
// as recorded and only the drawing comes from here; it wears no tag, so
// nothing that looks for the main camera finds it.
#pragma once

#include "core/engine/engine.h"
#include "core/engine/engine_module.h"
#include "core/input/input.h"
#include "core/math/vec3.h"
#include "core/object/ref.h"

namespace skidpad {

class Camera;

enum class ViewerView { Drive, Chase, Cabin, Free };

class ViewerCamera : public EngineModule {
 public:
  explicit ViewerCamera(Engine& engine) : engine_(engine) {}

  static const char* name(ViewerView view);
  ViewerView view() const { return view_; }
  void setView(ViewerView view);
  // The next view in the order above.
  void cycle() { setView(static_cast<ViewerView>((static_cast<int>(view_) + 1) % 4)); }

  // The free camera's moves for `dt` real seconds: W/S forward and back, A/D
  // sideways, Q/E down and up, Shift faster, mouse drag with a button held to look.
  void fly(const Input& keys, float dt);

  // Places the camera for the frame about to be drawn.
  void advance(float dt) override;

 private:
  Camera* camera();
  void placeChase(Camera& camera, const Transform& car, float dt);
  void placeCabin(Camera& camera, const Transform& car);

  Engine& engine_;
  ViewerView view_ = ViewerView::Drive;
  Ref<Camera> camera_;
  Vec3 chaseAt_;
  bool chasePlaced_ = false;
  Vec3 freeAt_;
  float yaw_ = 0, pitch_ = 0;  // degrees
  Vec3 lastPointer_;
};

}  // namespace skidpad
