// GLSL sources of the renderer's programs.
#include "platform/render/shader_sources.h"

namespace skidpad::shaders {

const char* kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
layout(location = 8) in mat3 iNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec2 uUvScale;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform float uFogDensity;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLight;
flat out vec4 vColor;
#if LIT == 2
out vec3 vShade;
out float vFog;
#endif
invariant gl_Position;
void main() {
  vec4 w = iModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = iNormalMatrix * aNormal;
  vUv = aUv * uUvScale;
  vLight = uLightViewProj * w;
  vColor = iColor;
#if LIT == 2
  vec3 n = normalize(vNormal);
  vShade = uAmbient * (0.75 + 0.25 * n.y) + uSunColor * max(dot(n, -uSunDirection), 0.0);
  vFog = clamp(1.0 - exp(-uFogDensity * length(w.xyz - uCameraPos)), 0.0, 1.0);
#endif
  gl_Position = uViewProj * w;
}
)";

// Built in variants: LIT 0 draws flat colour, 1 lights each pixel, 2 takes
// the light and fog worked out per vertex; SHADOWS 0 (none), 1 (one filtered
// tap) or 2 (3 x 3 taps). Each variant carries only its own work.
const char* kSurfaceFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vLight;
flat in vec4 vColor;
#if LIT == 2
in vec3 vShade;
in float vFog;
#endif
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 fragColor;

float shadowFactor(float ndotl) {
#if SHADOWS == 0
  return 1.0;
#else
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = max(0.0025 * (1.0 - ndotl), 0.0006);
#if SHADOWS == 1
  return texture(uShadowMap, vec3(p.xy, p.z - bias));
#else
  float sum = 0.0;
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y)
      sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel, p.z - bias));
  return sum / 9.0;
#endif
#endif
}

void main() {
  vec4 albedo = texture(uTexture, vUv) * vColor;
#if LIT == 0
  fragColor = albedo;
#elif LIT == 2
  fragColor = vec4(mix(albedo.rgb * vShade, uFogColor, vFog), albedo.a);
#else
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 toSun = -uSunDirection;
  float ndotl = max(dot(n, toSun), 0.0);
  float sky = 0.75 + 0.25 * n.y;
  vec3 light = uAmbient * sky + uSunColor * ndotl * shadowFactor(ndotl);
  vec3 rgb = albedo.rgb * light;
  float d = length(vWorld - uCameraPos);
  float fog = 1.0 - exp(-uFogDensity * d);
  fragColor = vec4(mix(rgb, uFogColor, clamp(fog, 0.0, 1.0)), albedo.a);
#endif
}
)";

// The same position sums as the surface program, so the depths of both agree
// to the bit.
const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in mat4 iModel;
uniform mat4 uViewProj;
invariant gl_Position;
void main() {
  vec4 w = iModel * vec4(aPos, 1.0);
  gl_Position = uViewProj * w;
}
)";

const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// The far point of each corner goes to the pixels as it is: it is linear in
// screen position, so interpolating it is exact and saves a matrix a pixel.
const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProj;
out vec4 vFar;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vFar = uInverseViewProj * vec4(p, 1.0, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(#version 330 core
in vec4 vFar;
uniform vec3 uCameraPos;
uniform vec3 uSunDirection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(vFar.xyz / vFar.w - uCameraPos);
  float up = dir.y;
  vec3 c = up > 0.0 ? mix(uHorizon, uZenith, pow(up, 0.6)) : mix(uHorizon, uGround, clamp(-up * 4.0, 0.0, 1.0));
  float sun = max(dot(dir, -uSunDirection), 0.0);
  c += vec3(1.0, 0.95, 0.8) * (pow(sun, 600.0) * 2.0 + pow(sun, 12.0) * 0.15);
  fragColor = vec4(c, 1.0);
}
)";

const char* kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vUv;
void main() {
  vColor = aColor;
  vUv = aUv;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* kSpriteFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace skidpad::shaders
