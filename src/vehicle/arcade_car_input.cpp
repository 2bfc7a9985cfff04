// The arcade car's input family: the move each physics step and the pick-up count.
#include "vehicle/arcade_car_input.h"

#include "core/engine/engine.h"
#include "core/object/object.h"
#include "core/physics/collider.h"
#include "core/registry/type_registry.h"
#include "core/scene/scene_manager.h"
#include "core/ui/ui_text.h"
#include "packages/arcade_car/arcade_car.h"

#include <string>

namespace skidpad::Vehicles::Car {

// Drives the car from the virtual axes and ends the level once enough pick-ups are collected.
// onCreate finds the ArcadeCar that onPhysicsStep moves, and onTriggerEnter raises the count. Both
// beforeFirstFrame and onTriggerEnter go through SetCountText, which updates the label and tests
// for the win against the row in member_.
void ArcadeCarInput::describe(TypeBuilder<ArcadeCarInput>& b) {
  b.field("countText", &ArcadeCarInput::countText)
      .field("winText", &ArcadeCarInput::winText)
      .state("count", &ArcadeCarInput::count)
      .state("m_Car", &ArcadeCarInput::m_Car);
}

void ArcadeCarInput::onCreate() { m_Car = Ref<ArcadeCar>(object().getComponent<ArcadeCar>()); }

void ArcadeCarInput::beforeFirstFrame() {
  count = 0;
  SetCountText();
  if (winText) winText->text = "";
}

void ArcadeCarInput::onPhysicsStep() {
  const Input& in = engine().input();
  const float h = in.virtualAxis("Horizontal");
  const float v = in.virtualAxis("Vertical");
  if (ArcadeCar* car = m_Car.get()) car->Move(h, v, v, 0);
}

void ArcadeCarInput::onTriggerEnter(Collider& other) {
  Object& o = other.object();
  // A pick-up already collected this step can still report through another of
  // the car's colliders; it counts once.
  if (!o.compareTag("Pick Up") || !o.activeInHierarchy()) return;
  // Switching the pick-up off is what makes the check above reject a second report of it.
  o.setActive(false);
  count = count + 1;
  SetCountText();
}

void ArcadeCarInput::SetCountText() {
  if (countText) countText->text = "Count; " + std::to_string(count);
  // With a winCount of 2 the second pick-up gives 2 >= 2 and loads the scene. The smallest
  // winCount in the table is 2, so the call from beforeFirstFrame, with a count of 0, does not
  // win.
  if (count >= member_.winCount) {
    if (winText) winText->text = std::string(member_.winText);
    engine().scenes().loadScene(std::string(member_.winScene));
  }
}

void registerArcadeInputTypes(TypeRegistry& registry) {
  addFamily<ArcadeCarInput>(registry, kArcadeInputMembers,
                             [](const ArcadeInputMember& m) { return std::string(kNamespace) + std::string(m.name); });
}

}  // namespace skidpad::Vehicles::Car
