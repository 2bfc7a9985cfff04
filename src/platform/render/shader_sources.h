// GLSL sources of the renderer's programs (OpenGL 3.3 core).
#pragma once

namespace skidpad::shaders {

// Instanced meshes: sun and ambient light, shadow map, texture, fog; the
// fragment program is built per LIT and SHADOWS variant.
extern const char* kSurfaceVertex;
extern const char* kSurfaceFragment;
// Depth only: the sun's shadow map, and the depth pass before the surfaces.
extern const char* kDepthVertex;
extern const char* kDepthFragment;
// Sky gradient with a sun disc at the far plane, drawn where nothing opaque is.
extern const char* kSkyVertex;
extern const char* kSkyFragment;
// Camera-facing quads with a colour per vertex: particles and 3D text.
extern const char* kSpriteVertex;
extern const char* kSpriteFragment;

}  // namespace skidpad::shaders
