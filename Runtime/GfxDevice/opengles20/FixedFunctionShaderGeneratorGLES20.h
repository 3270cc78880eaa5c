#pragma once

// GLSL ES vertex and fragment texts for a fixed-function state: per-vertex lighting (up to four
// lights), texture-coordinate generation, texture combiners, fog and alpha test. The text is fixed
// to the letter: its uniform, attribute and varying names are the device's property and attribute
// bindings. Generation never fails; unsupported combiner settings become fallbacks with a message.
// Any thread (no GL); the device compiles the texts.

#include "Runtime/GfxDevice/opengles20/FixedFunctionStateGLES20.h"

#include <string>

std::string GenerateFixedFunctionVertexShader(const FixedFunctionStateGLES20& state);
std::string GenerateFixedFunctionFragmentShader(const FixedFunctionStateGLES20& state);
