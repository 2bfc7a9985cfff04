// Material and mesh ids are the renderer's batch keys: made on the loading
// worker and on the main thread at the same time, no two share one.
#include "core/render/material.h"
#include "core/render/mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

namespace skidpad::test {
namespace {

template <class T>
std::vector<uint64_t> idsMadeOnTwoThreads() {
  constexpr int kEach = 20000;
  std::vector<std::unique_ptr<T>> worker(kEach), main(kEach);
  std::thread t([&] {
    for (auto& p : worker) p = std::make_unique<T>();
  });
  for (auto& p : main) p = std::make_unique<T>();
  t.join();
  std::vector<uint64_t> ids;
  for (auto* list : {&worker, &main})
    for (auto& p : *list) ids.push_back(p->id());
  std::sort(ids.begin(), ids.end());
  return ids;
}

TEST(RenderIds, MaterialsMadeOnTwoThreadsNeverShareAnId) {
  std::vector<uint64_t> ids = idsMadeOnTwoThreads<Material>();
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
}

TEST(RenderIds, MeshesMadeOnTwoThreadsNeverShareAnId) {
  std::vector<uint64_t> ids = idsMadeOnTwoThreads<Mesh>();
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
}

}  // namespace
}  // namespace skidpad::test
