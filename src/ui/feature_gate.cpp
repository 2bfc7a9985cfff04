// FeatureGate: the platform's features as the engine was given them.
#include "ui/feature_gate.h"

#include "core/engine/engine.h"

namespace skidpad {

void FeatureGate::onCreate() {
  const PlatformFeatures& features = engine().config().features;
  bool present = true;
  switch (feature) {
    case Feature::Quit: present = features.quit; break;
  }
  if (!present) object().setActive(false);
}

}  // namespace skidpad
