// ComponentList keeps enable order through removals and re-adds, also
// when a component leaves during a walk.
#include "core/render/component_list.h"

#include <gtest/gtest.h>

namespace skidpad {
namespace {

TEST(ComponentList, RemovalsKeepOrderAndReAddGoesLast) {
  int a, b, c, d;
  ComponentList<int> list;
  for (int* p : {&a, &b, &c, &d}) list.add(p);
  list.add(&b);  // a second add changes nothing
  list.remove(&b);
  list.remove(&b);  // nor does a second removal
  list.remove(&d);
  EXPECT_EQ(list.size(), 2u);
  EXPECT_EQ(list.items(), (std::vector<int*>{&a, &c}));
  list.add(&b);
  list.remove(&a);
  list.add(&d);
  EXPECT_EQ(list.items(), (std::vector<int*>{&c, &b, &d}));
  EXPECT_EQ(list.size(), 3u);
}

TEST(ComponentList, RemovalDuringAWalkLeavesANullUntilTheNextRead) {
  int a, b, c;
  ComponentList<int> list;
  for (int* p : {&a, &b, &c}) list.add(p);
  std::vector<int*> seen;
  for (int* p : list.items()) {
    seen.push_back(p);
    if (p == &a) list.remove(&b);
  }
  EXPECT_EQ(seen, (std::vector<int*>{&a, nullptr, &c}));
  EXPECT_EQ(list.items(), (std::vector<int*>{&a, &c}));
  // Positions are renewed by the closing pass: later removals still find theirs.
  list.remove(&c);
  list.add(&b);
  EXPECT_EQ(list.items(), (std::vector<int*>{&a, &b}));
}

}  // namespace
}  // namespace skidpad
