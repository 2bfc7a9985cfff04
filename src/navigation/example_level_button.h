// ExampleLevelButton: the level buttons that each open one fixed scene through
// the loading screen. One class, registered under the name of each row of
// kExampleTargets. The number in a type's name is not
// its scene's ("Example11" opens "7").
#pragma once

#include "core/object/component.h"
#include "navigation/loading_screen_request.h"

#include <array>
#include <cstddef>

namespace skidpad {

struct ExampleTarget {
  const char* type;
  const char* scene;
};

inline constexpr std::array<ExampleTarget, 21> kExampleTargets{{
    {"Example", "1"},
    {"Example2", "2"},
    {"Example5", "3"},
    {"Example7", "4"},
    {"Example8", "5"},
    {"Example9", "6"},
    {"Example11", "7"},
    {"Example12", "8"},
    {"Example13", "9"},
    {"Example14", "10"},
    {"Example15", "11"},
    {"Example16", "12"},
    {"Example17", "13"},
    {"Example18", "14"},
    {"Example19", "15"},
    {"Example20", "16"},
    {"Example9TV", "9TV"},
    {"Example13TV", "13TV"},
    {"Example14TV", "14TV"},
    {"Example16TV", "16TV"},
    {"ExampleM", "Button1"},
}};

class ExampleLevelButton : public Component {
 public:
  // Opens this type's scene through the loading screen.
  void Loadlevel() { loadThroughLoadingScreen(engine(), row<ExampleTarget>().scene); }

  static void describe(TypeBuilder<ExampleLevelButton>& b);
};

}  // namespace skidpad
