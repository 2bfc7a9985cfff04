// RunReport: what a headless run writes — frames, scenes entered, the log,
// watched fields, game time and the advert events — as one JSON object.
#pragma once

#include "core/engine/engine.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace skidpad {

class RunReport {
 public:
  // Starts recording the scenes `engine` enters and its advert events.
  explicit RunReport(Engine& engine);

  // The report of the run so far, with the values of `watchPaths` now.
  nlohmann::json build(const std::vector<std::string>& watchPaths) const;

 private:
  Engine& engine_;
  nlohmann::json scenes_ = nlohmann::json::array();
  nlohmann::json adverts_ = nlohmann::json::array();
};

// Value of a watch path (OBJECT/PATH/COMPONENT.FIELD or COMPONENT::FIELD), or
// null when it names nothing live.
nlohmann::json readWatchPath(Engine& engine, const std::string& path);

}  // namespace skidpad
