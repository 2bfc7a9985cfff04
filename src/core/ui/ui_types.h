// Registers the retained UI widget types that scene files can name.
#pragma once

namespace skidpad {

class TypeRegistry;

// UiText, UiButton, UiSlider, UiDropdown, UiImage, ScreenTexture.
void registerUiTypes(TypeRegistry& registry);

}  // namespace skidpad
