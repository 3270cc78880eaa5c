#include "Runtime/ExportGenerated/RandomBindings.h"

#include <ctime>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Random.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

namespace
{
XorshiftState gScriptRandom = SeededXorshiftState(uint32_t(std::time(nullptr)));
}

XorshiftState& GetScriptRandomState() { return gScriptRandom; }

int Random_get_seed() { return int(gScriptRandom.x); }

void Random_set_seed(int seed) { gScriptRandom = SeededXorshiftState(uint32_t(seed)); }

float Random_get_value() { return XorshiftUnitFloat(XorshiftNext(gScriptRandom)); }

float Random_Range(float min, float max) { return RandomRange(gScriptRandom, min, max); }

int Random_RandomRangeInt(int min, int max) { return RandomRange(gScriptRandom, min, max); }

void Random_INTERNAL_get_insideUnitSphere(Vector3f* value) { *value = RandomPointInsideUnitSphere(gScriptRandom); }

void Random_GetRandomUnitCircle(Vector2f* value) { *value = RandomPointInsideUnitCircle(gScriptRandom); }

void Random_INTERNAL_get_onUnitSphere(Vector3f* value) { *value = RandomPointOnUnitSphere(gScriptRandom); }

void Random_INTERNAL_get_rotation(Quaternionf* value) { *value = RandomRotation(gScriptRandom); }

void Random_INTERNAL_get_rotationUniform(Quaternionf* value) { *value = RandomRotationUniform(gScriptRandom); }
