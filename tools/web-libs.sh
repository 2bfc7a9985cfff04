#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, Bullet, Dear ImGui's
# sources) for WebAssembly from Debian's own source packages, into a cache
# keyed by their versions, so later builds reuse them. Prints the prefix.
#   tools/web-libs.sh            # build what is missing, print the prefix
# Needs Debian's emscripten; adds a deb-src entry for bookworm if none exists.
set -euo pipefail
cd "$(dirname "$0")/.."

export NODE_PATH=/usr/share/nodejs
sdl_ver=2.26.5+dfsg
bullet_ver=3.24+dfsg
imgui_ver=1.86+ds
cache_root="${SKIDPAD_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/skidpad-web}"
prefix="$cache_root/sdl-$sdl_ver-bullet-$bullet_ver-imgui-$imgui_ver"
jobs="$(nproc)"

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

# Source packages come from Debian's archive, like every other package.
if ! grep -rqs '^Types: deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
  "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/skidpad-src.sources >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  "${sudo_cmd[@]}" apt-get update >&2
fi

work="$cache_root/work"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
(cd "$work" && apt-get source -q "libsdl2=${sdl_ver}-1" "bullet=${bullet_ver}-2" "imgui=${imgui_ver}-1" >&2)

echo "Building SDL2 for wasm (a few minutes: its configure checks run through node)" >&2
emcmake cmake -S "$work/libsdl2-$sdl_ver" -B "$work/sdl-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >&2
ninja -C "$work/sdl-build" -j "$jobs" install >&2

echo "Building Bullet for wasm" >&2
emcmake cmake -S "$work/bullet-$bullet_ver" -B "$work/bullet-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF \
  -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF >&2
ninja -C "$work/bullet-build" -j "$jobs" BulletDynamics BulletCollision LinearMath >&2
mkdir -p "$prefix/lib" "$prefix/include/bullet"
cp "$work"/bullet-build/src/{LinearMath/libLinearMath.a,BulletCollision/libBulletCollision.a,BulletDynamics/libBulletDynamics.a} "$prefix/lib/"
(cd "$work/bullet-$bullet_ver/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)

# Dear ImGui is compiled by the game's own build from these sources.
mkdir -p "$prefix/imgui"
cp "$work/imgui-$imgui_ver"/{imgui.cpp,imgui_draw.cpp,imgui_tables.cpp,imgui_widgets.cpp,imgui.h,imgui_internal.h,imconfig.h,imstb_rectpack.h,imstb_textedit.h,imstb_truetype.h} "$prefix/imgui/"
cp -r "$work/imgui-$imgui_ver/backends" "$prefix/imgui/backends"

rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
