#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.Mathf: powers of two in 32-bit arithmetic, the colour-space
// conversions of one channel and Perlin noise, straight over the engine's maths.
int Mathf_ClosestPowerOfTwo(int value);
int Mathf_NextPowerOfTwo(int value);
ManagedBoolean Mathf_IsPowerOfTwo(int value);
float Mathf_GammaToLinearSpace(float value);
float Mathf_LinearToGammaSpace(float value);
float Mathf_PerlinNoise(float x, float y);
