// Registers the rendering component types that scene files can name.
#pragma once

namespace skidpad {

class TypeRegistry;

// Camera, MeshRenderer, MeshFilter, ParticleSystem, TextMesh, Light.
void registerRenderTypes(TypeRegistry& registry);

}  // namespace skidpad
