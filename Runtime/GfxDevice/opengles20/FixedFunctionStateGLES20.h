#pragma once

// The fixed-function state that the OpenGL ES 2.0 device turns into a generated GLSL program, and
// the three orderings that key its caches of programs, vertex shaders and fragment shaders. Two
// states equal under the vertex ordering share a vertex shader, equal under the fragment ordering a
// fragment shader.
//
// Texture-coordinate generation uses the device's TexGenMode numbers (0 disabled); the generator
// acts only on kTexGenObject (2, projective coordinates) and kTexGenCubeReflect (4), so any other
// value, including the material's "none" (-1), means plain texture coordinates.

#include <cstdint>

struct FixedFunctionStateGLES20
{
    static constexpr int kMaxStages = 8;
    static constexpr int kMaxEmittedLights = 4;

    // Combiner words, one per texture stage. Bits 0-1 source B, 2-7 operand B, 8-14 operation (bit
    // 15 clear), 15 three-operand form with 8-9 source C, 11-12 operand C, 13-14 its operation;
    // 16-17 source A, 18-23 operand A, 24-31 scale.
    uint32_t texUnitColorCombiner[kMaxStages] = {};
    uint32_t texUnitAlphaCombiner[kMaxStages] = {};
    bool texUnitCube[kMaxStages] = {};
    int32_t texUnitGen[kMaxStages] = {};
    int32_t texUnitCount = 0; // 0-8
    // 4 bits per light, light k in bits 4k..4k+3: 0 spot, 1 directional, anything else point.
    uint32_t lightType = 0;
    // 2 bits per stage: bit 2i the stage uses its texture matrix, bit 2i+1 projected coordinates.
    uint32_t texUnitMatrix = 0;
    bool lightingEnabled = false;
    bool specularEnabled = false;
    bool onlyDirectionalLights = false;
    int8_t lightCount = 0; // lights beyond four are not emitted
    int8_t fogMode = 0; // 0 none, 1 linear, 2 exponential, 3 exponential squared
    // The engine's compare-function numbers: 0 and 8 no test, 1 never ... 7 greater-or-equal.
    int8_t alphaTest = 0;
    bool useUniformInsteadOfVertexColor = false; // _glesFFColor in place of the _glesColor attribute
    bool useVertexColorAsAmbientAndDiffuse = false;
    bool useVertexColorAsEmission = false;

    void SetLightType(int light, uint32_t type)
    {
        lightType = (lightType & ~(0xFu << (light * 4))) | ((type & 0xFu) << (light * 4));
    }
    uint32_t GetLightType(int light) const { return (lightType >> (light * 4)) & 0xFu; }
    bool NeedsTextureMatrix(int stage) const { return (texUnitMatrix >> (stage * 2)) & 1u; }
    bool IsProjected(int stage) const { return (texUnitMatrix >> (stage * 2 + 1)) & 1u; }
    bool HasAlphaTest() const { return alphaTest != 0 && alphaTest != 8; }
};

// Strict weak orderings: booleans false before true, numbers ascending, fields in the orders below.
// Program: lighting, separate specular, light count, all directional, light types, texture matrix
// bits, constant colour, the two colour-material flags, fog mode, stage count, per stage cube map,
// generation mode, colour and alpha combiners, then the alpha test.
struct FixedFunctionProgramKeyLessGLES20
{
    bool operator()(const FixedFunctionStateGLES20& a, const FixedFunctionStateGLES20& b) const;
};
// The program ordering up to the stage count, then per stage cube map and generation mode.
struct FixedFunctionVertexKeyLessGLES20
{
    bool operator()(const FixedFunctionStateGLES20& a, const FixedFunctionStateGLES20& b) const;
};
// Fog mode, stage count, per stage cube map, generation mode, colour and alpha combiners, then the
// alpha test.
struct FixedFunctionFragmentKeyLessGLES20
{
    bool operator()(const FixedFunctionStateGLES20& a, const FixedFunctionStateGLES20& b) const;
};
