// Compiled by the layer-rule tests with one library's include root: it
// includes the header LAYER_HEADER names, which that library must not see.
#include LAYER_HEADER
