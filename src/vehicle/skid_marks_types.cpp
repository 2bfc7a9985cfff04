// Registers the skid-mark twins under the game's class names.
#include "vehicle/skid_marks_types.h"

#include "vehicle/skid_marks.h"
#include "vehicle/wheel_car.h"

namespace skidpad {

void registerSkidMarkTypes(TypeRegistry& r) {
  r.add<skidMarks9>("skidMarks9");
  r.add<skidMarks>("skidMarks");
}

}  // namespace skidpad
