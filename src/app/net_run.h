// The networked mode of a run: starting the session the command line asks
// for, and what the run report says of it.
#pragma once

#include "app/run_options.h"
#include "core/engine/engine.h"

#include <nlohmann/json.hpp>

namespace skidpad {

// The scene a networked run starts in unless --scene names one.
inline constexpr const char* kNetScene = "Net";

// Starts hosting, serving or connecting over ENet as `options` ask; false
// (with the reason logged) when that fails at once.
bool startNetworking(Engine& engine, const RunOptions& options);

// {"role", "players": [{"id", "pname", "local", "position"}]} as this peer
// sees them now.
nlohmann::json netReport(Engine& engine);

}  // namespace skidpad
