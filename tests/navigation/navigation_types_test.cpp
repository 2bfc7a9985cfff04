// Every level-navigation type is registered under its own name with its
// fields, in declaration order, and its public operations.
#include "core/registry/type_registry.h"
#include "navigation/navigation_types.h"

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

// One row of the table. Names are compared as whole vectors, so a missing name, an extra one or a
// changed order fails the row.
struct Expected {
  std::string type;
  std::vector<std::string> fields;
  std::vector<std::string> operations;
};

TEST(NavigationTypesTest, NamesFieldsAndOperations) {
  std::vector<Expected> expected = {
      {"ButtonSettings", {"releasedLevel", "nextLevel"}, {"ButtonNextLevel", "ButtonMenu"}},
      {"LevelManagerUnlocked1", {"Level", "Image", "LevelString"}, {"LevelSelect"}},
      {"LevelManagerUnlocked", {"Level", "Image", "LevelString"}, {"LevelSelect"}},
      {"ChangeScene", {}, {"ChangeToScene"}},
      {"ChangeScene1", {}, {"ChangeToScene"}},
      {"ChangeSTT", {}, {"ChangeToScene"}},
      {"CSBTBTBT", {"NewLevel", "new1", "new2"}, {}},
      {"CSDPDPDP", {"NewLevel"}, {}},
      {"CSOTOK", {"delay", "NewLevel"}, {}},
      {"ProgressBar", {"slider"}, {}},
      {"ExampleAddictive2", {"slider"}, {"LoadAsync2"}},
      {"LoadLevel4", {"NewLevel"}, {}},
      {"LoadLevel14TV", {"NewLevel"}, {}},
      {"LoadLevel5", {"NewLevel"}, {}},
      {"LoadLevelOK", {}, {}},
      {"LoadLevelOK1", {}, {}},
      {"LL", {}, {}},
      {"LLOK", {}, {}},
  };
  // These types share one shape, no fields and a single operation spelled "Loadlevel" with a small
  // second l, so a loop appends them to the table.
  for (const char* example : {"Example", "Example2", "Example5", "Example7", "Example8", "Example9", "Example11",
                              "Example12", "Example13", "Example14", "Example15", "Example16", "Example17",
                              "Example18", "Example19", "Example20", "Example9TV", "Example13TV", "Example14TV",
                              "Example16TV", "ExampleM"})
    expected.push_back({example, {}, {"Loadlevel"}});

  TypeRegistry registry;
  registerNavigationTypes(registry);
  // The loop below looks up expected names only, so a type registered without a row would show up
  // nowhere but in this count: 18 written rows plus 21 appended names make 39.
  EXPECT_EQ(registry.all().size(), expected.size());
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.type);
    const TypeInfo* info = registry.find(e.type);
    // A missing type ends the test here because info is dereferenced just below; the trace names
    // the type.
    ASSERT_NE(info, nullptr);
    std::vector<std::string> fields, operations;
    for (auto& f : info->fields) fields.push_back(f.name);
    for (auto& o : info->operations) operations.push_back(o.name);
    EXPECT_EQ(fields, e.fields);
    EXPECT_EQ(operations, e.operations);
  }
  // Class values are kept apart from the fields compared above. The pointer needs no check, since
  // the loop has already asserted that this type is found, and the size assertion guards the index
  // 0 that follows.
  const TypeInfo* settings = registry.find("ButtonSettings");
  ASSERT_EQ(settings->classValues.size(), 1u);
  EXPECT_EQ(settings->classValues[0].name, "releasedLevelStatic");
}

}  // namespace
}  // namespace skidpad::test
