// The arcade car's input family (Vehicles.Car): each physics step it hands
// the virtual axes to the ArcadeCar on the same object (steering, and the one
// signed "Vertical" value as both throttle and foot brake), and it counts the
// pick-ups the car drives through. The ten members differ only in the count
// that wins, the win text and the scene loaded then: one row each of
// kArcadeInputMembers. Scene files name them with the namespace
// ("Vehicles.Car.drive"), which keeps that member apart from the mover `drive`.
#pragma once

#include "core/object/component.h"
#include "core/object/ref.h"

#include <array>
#include <string_view>

namespace skidpad {

class ArcadeCar;
class TypeRegistry;
class UiText;

namespace Vehicles::Car {

// One member of the family.
struct ArcadeInputMember {
  std::string_view name;
  int winCount;
  std::string_view winText;
  std::string_view winScene;
};

inline constexpr std::string_view kNamespace = "Vehicles.Car.";

inline constexpr std::array<ArcadeInputMember, 10> kArcadeInputMembers = {{
    {"CarUserControl", 127, "Congrats. You Win!", "Win"},
    {"CarUserControl11", 32, "--You Win--", "levelMenuMo"},
    {"CarUserControl13", 2, "--You Win--", "levelMenuMo"},
    {"CarUserControl14", 2, "--You Win--", "levelMenuMo"},
    {"CarUserControl666Mo", 20, "Loading... (Please Wait)", "C2MOt"},
    {"CarUserControl9", 28, "--You Win--", "levelMenuMo"},
    {"CarUserControlC2MOt", 4, "--You Win--", "levelMenuMo"},
    {"CarUserControlC3", 35, "Loading... (Please Wait)", "C4MO"},
    {"drive", 20, "Loading... (Please Wait)", "C2MOt"},
    {"drive_2", 20, "Loading... (Please Wait)", "C2MOt"},
}};

class ArcadeCarInput final : public Component {
 public:
  Ref<UiText> countText;
  Ref<UiText> winText;

  explicit ArcadeCarInput(const ArcadeInputMember& member) : member_(member) {}

  void onCreate() override;
  void beforeFirstFrame() override;
  void onPhysicsStep() override;
  void onTriggerEnter(Collider& other) override;

  static void describe(TypeBuilder<ArcadeCarInput>& b);

 private:
  void SetCountText();

  const ArcadeInputMember& member_;
  int count = 0;
  Ref<ArcadeCar> m_Car;
};

// Registers ArcadeCarInput under "Vehicles.Car." and the name of every member, with its row.
void registerArcadeInputTypes(TypeRegistry& registry);

}  // namespace Vehicles::Car
}  // namespace skidpad
