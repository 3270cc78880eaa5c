#include "Runtime/ExportGenerated/MathfBindings.h"

#include "Runtime/Math/MathUtility.h"
#include "Runtime/Math/PerlinNoise.h"

int Mathf_ClosestPowerOfTwo(int value) { return ClosestPowerOfTwo(value); }
int Mathf_NextPowerOfTwo(int value) { return NextPowerOfTwo(value); }
ManagedBoolean Mathf_IsPowerOfTwo(int value) { return IsPowerOfTwo(value) ? 1 : 0; }
float Mathf_GammaToLinearSpace(float value) { return GammaToLinearSpace(value); }
float Mathf_LinearToGammaSpace(float value) { return LinearToGammaSpace(value); }
float Mathf_PerlinNoise(float x, float y) { return PerlinNoise(x, y); }
