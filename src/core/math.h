// The game's shared math types and helpers in one include.
#pragma once

#include "core/math/quat.h"
#include "core/math/rgba.h"
#include "core/math/scalar.h"
#include "core/math/vec3.h"
