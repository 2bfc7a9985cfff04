// SpawnOnStart: the spawn point draw.
#include "net/spawn_on_start.h"

#include "core/engine/engine.h"
#include "core/log.h"
#include "core/object/object.h"
#include "core/random.h"

namespace skidpad {

void SpawnOnStart::beforeFirstFrame() {
  std::vector<Object*> spawns = engine().findAllWithTag("Spawn");
  const int32_t count = static_cast<int32_t>(spawns.size());
  if (count == 0) {
    Log::error("SpawnOnStart: the scene has no object tagged \"Spawn\"; " + object().name() + " stays where it is");
    return;
  }
  // The range's upper bound is count - 5; below five points it would be negative.
  int32_t index = count > 5 ? engine().random().range(0, count - 5) : 0;
  const Transform& spawn = spawns[static_cast<std::size_t>(index)]->transform();
  transform().setPositionAndRotation(spawn.position(), spawn.rotation());
}

}  // namespace skidpad
