// A game session on a test's own asset tree, with its preferences beside the
// assets and no sound: what app tests drive scene by scene.
#pragma once

#include "app/game_session.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace skidpad::test {

inline std::unique_ptr<GameSession> startQuietSession(const std::string& dir, const std::string& scene) {
  RunOptions options;
  options.assetsDir = dir;
  options.prefsDir = dir + "/prefs";
  PresentationOptions presentation;
  presentation.audio = false;
  auto s = std::make_unique<GameSession>(options, presentation);
  EXPECT_TRUE(s->start(scene));
  return s;
}

}  // namespace skidpad::test
