// ComponentList keeps enable order through removals and re-adds.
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

}  // namespace
}  // namespace skidpad
