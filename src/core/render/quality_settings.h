// QualitySettings: the game's named quality levels, read in order from
// assets/quality.json, and the level in force. Each level says what the
// renderer does: resolution scale, shadows, shadow-map size, particle count,
// anti-aliasing, per-vertex lighting.
#pragma once

#include "core/engine/engine_module.h"

#include <string>
#include <vector>

namespace skidpad {

class Engine;

struct QualityLevel {
  std::string name;
  // The 3D scene is drawn at this fraction of the screen size (0.25..1).
  float resolutionScale = 1;
  bool shadows = true;
  int shadowMapSize = 2048;
  // Soft shadow edges (percentage-closer filtering).
  bool softShadows = true;
  // Scales every emitter's rate and particle cap.
  float particleScale = 1;
  // Multisample count: 0 (off), 2, 4 or 8.
  int antiAliasing = 0;
  // Light and fog worked out per vertex, not per pixel: cheaper and coarser,
  // and without shadows.
  bool vertexLighting = false;
};

class QualitySettings : public EngineModule {
 public:
  explicit QualitySettings(Engine& engine);

  // The engine's quality settings, read on first use.
  static QualitySettings& of(Engine& engine);

  // Reads a quality file; on any fault logs "file: what is wrong" and keeps
  // the built-in levels. Returns whether the file was taken.
  bool load(const std::string& path);

  const std::vector<QualityLevel>& levels() const { return levels_; }
  // The level names, in level order.
  std::vector<std::string> names() const;
  int level() const { return current_; }
  const QualityLevel& current() const { return levels_[static_cast<std::size_t>(current_)]; }
  // Switches to level `index`; an index outside the levels is clamped to the
  // nearest one. `applyExpensiveChanges` is accepted for the callers' sake:
  // every change (anti-aliasing included) takes effect from the next frame.
  void setLevel(int index, bool applyExpensiveChanges = true);
  // Counts level changes, so the renderer knows when to rebuild its targets.
  int changeCount() const { return changes_; }

 private:
  std::vector<QualityLevel> levels_;
  int current_ = 0;
  int changes_ = 0;
};

}  // namespace skidpad
