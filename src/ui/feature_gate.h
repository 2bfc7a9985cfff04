// FeatureGate: hides its object where the platform lacks a feature the object
// needs, e.g. the quit button and quit key in a browser page, which cannot
// close itself. Put it first on the object, so the other components never
// start there.
#pragma once

#include "core/object/component.h"
#include "core/registry/type_registry.h"

namespace skidpad {

class FeatureGate : public Component {
 public:
  enum class Feature { Quit };

  Feature feature = Feature::Quit;

  void onCreate() override;

  static void describe(TypeBuilder<FeatureGate>& b) {
    b.field("feature", &FeatureGate::feature).choices({{"quit", static_cast<int>(Feature::Quit)}});
  }
};

}  // namespace skidpad
