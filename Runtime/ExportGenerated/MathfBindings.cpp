/*
 * Forwards managed maths calls to the engine's own functions, keeping no state, and lists each
 * under its managed name in the table at the end.
 */
#include "Runtime/ExportGenerated/MathfBindings.h"

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Math/MathUtility.h"
#include "Runtime/Math/PerlinNoise.h"

int Mathf_ClosestPowerOfTwo(int value) { return ClosestPowerOfTwo(value); }
int Mathf_NextPowerOfTwo(int value) { return NextPowerOfTwo(value); }
// The C++ bool is turned into an explicit 1 or 0 for the managed boolean.
ManagedBoolean Mathf_IsPowerOfTwo(int value) { return IsPowerOfTwo(value) ? 1 : 0; }
float Mathf_GammaToLinearSpace(float value) { return GammaToLinearSpace(value); }
float Mathf_LinearToGammaSpace(float value) { return LinearToGammaSpace(value); }
// The raw noise passes through PerlinNoiseToUnit first, so scripts receive the remapped value and
// not what PerlinNoise itself returns.
float Mathf_PerlinNoise(float x, float y) { return PerlinNoiseToUnit(PerlinNoise(x, y)); }

namespace
{
const InternalCallEntry kMathfCallEntries[] = {
    // VezerEngine.Mathf
    {"VezerEngine.Mathf::ClosestPowerOfTwo", VEZER_ICALL(Mathf_ClosestPowerOfTwo)},
    {"VezerEngine.Mathf::NextPowerOfTwo", VEZER_ICALL(Mathf_NextPowerOfTwo)},
    {"VezerEngine.Mathf::IsPowerOfTwo", VEZER_ICALL(Mathf_IsPowerOfTwo)},
    {"VezerEngine.Mathf::GammaToLinearSpace", VEZER_ICALL(Mathf_GammaToLinearSpace)},
    {"VezerEngine.Mathf::LinearToGammaSpace", VEZER_ICALL(Mathf_LinearToGammaSpace)},
    {"VezerEngine.Mathf::PerlinNoise", VEZER_ICALL(Mathf_PerlinNoise)},
};
} // namespace

const InternalCallTable kMathfInternalCalls = kMathfCallEntries;
