// Registers the skid-mark twins one class under both names.
#include "vehicle/skid_marks_types.h"

#include "core/registry/type_registry.h"
#include "vehicle/skid_marks.h"
#include "vehicle/wheel_car.h"

namespace skidpad {

void registerSkidMarkTypes(TypeRegistry& r) {
  addFamily<SkidMarks>(r, kSkidMarks, [](const SkidMarksKind& kind) { return kind.type; });
}

}  // namespace skidpad
