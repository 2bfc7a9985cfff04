// The timed sequence of the delayed scene changers: wait seconds of game time
// (so a pause holds it), then load a scene by name. It ends without loading
// when its component's object is deactivated or destroyed first.
#pragma once

#include "core/time/sequence.h"

#include <functional>
#include <string>

namespace skidpad {

class Engine;

// `scene` is asked for the name when the wait is over.
Sequence loadSceneAfter(Engine& engine, float delay, std::function<std::string()> scene);

}  // namespace skidpad
