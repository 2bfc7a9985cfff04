// SpawnOnStart: the draw leaves out the last five spawn points, takes the
// first one below five, and leaves the player in place with none.
#include "net/spawn_on_start.h"

#include "core/log.h"
#include "core/random.h"
#include "net/net_types.h"
#include "support/probe.h"

#include <gtest/gtest.h>

#include <set>

namespace skidpad::test {
namespace {

// The spawn index chosen for a player in a scene with `count` spawn points (-1: none).
int spawnIndex(int count, uint64_t seed) {
  TestEngine e;
  e->random().seed(seed);
  for (int i = 0; i < count; ++i) {
    Object& s = e->createObject("Spawn " + std::to_string(i));
    s.setTag("Spawn");
    s.transform().setPosition({static_cast<float>(i), 0, 0});
  }
  Object& player = e->createObject("Player");
  player.transform().setPosition({-100, 0, 0});
  player.addComponent<SpawnOnStart>();
  e->runFrame(0.02f);
  float x = player.transform().position().x;
  return x == -100 ? -1 : static_cast<int>(x);
}

TEST(SpawnOnStart, OnlyTheFirstCountMinusFivePointsAreDrawn) {
  std::set<int> seven, twelve;
  for (uint64_t seed = 0; seed < 200; ++seed) {
    seven.insert(spawnIndex(7, seed));
    twelve.insert(spawnIndex(12, seed));
  }
  EXPECT_EQ(seven, (std::set<int>{0, 1}));
  EXPECT_EQ(twelve, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST(SpawnOnStart, FiveOrFewerPointsGiveTheFirst) {
  for (int count : {1, 3, 5}) EXPECT_EQ(spawnIndex(count, 7), 0) << count;
}

TEST(SpawnOnStart, NoSpawnPointLeavesThePlayerInPlaceWithAnError) {
  Log::clear();
  EXPECT_EQ(spawnIndex(0, 1), -1);
  ASSERT_FALSE(Log::lines().empty());
  EXPECT_EQ(Log::lines().back().level, LogLevel::Error);
  EXPECT_NE(Log::lines().back().text.find("no object tagged \"Spawn\""), std::string::npos);
}

}  // namespace
}  // namespace skidpad::test
