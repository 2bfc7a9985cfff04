// The one way the game asks for a scene change through the loading screen:
// every level button, back key and exit volume that shows the progress bar
// goes through the scene "LoadScreen" with manual activation off.
#pragma once

#include <string_view>

namespace skidpad {

class Engine;

// Name of the scene that shows the progress while a level loads.
inline constexpr std::string_view kLoadingSceneName = "LoadScreen";

// Replaces the current scene by the loading scene from the next frame on, then
// by `scene` once it has loaded in the background.
void loadThroughLoadingScreen(Engine& engine, std::string_view scene);

}  // namespace skidpad
