#include "Runtime/ExportGenerated/RandomBindings.h"

#include <ctime>

#include "Runtime/ExportGenerated/InternalCalls.h"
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

namespace
{
const InternalCallEntry kRandomCallEntries[] = {
    // VezerEngine.Random
    {"VezerEngine.Random::get_seed", VEZER_ICALL(Random_get_seed)},
    {"VezerEngine.Random::set_seed", VEZER_ICALL(Random_set_seed)},
    {"VezerEngine.Random::get_value", VEZER_ICALL(Random_get_value)},
    {"VezerEngine.Random::Range", VEZER_ICALL(Random_Range)},
    {"VezerEngine.Random::RandomRangeInt", VEZER_ICALL(Random_RandomRangeInt)},
    {"VezerEngine.Random::INTERNAL_get_insideUnitSphere", VEZER_ICALL(Random_INTERNAL_get_insideUnitSphere)},
    {"VezerEngine.Random::GetRandomUnitCircle", VEZER_ICALL(Random_GetRandomUnitCircle)},
    {"VezerEngine.Random::INTERNAL_get_onUnitSphere", VEZER_ICALL(Random_INTERNAL_get_onUnitSphere)},
    {"VezerEngine.Random::INTERNAL_get_rotation", VEZER_ICALL(Random_INTERNAL_get_rotation)},
    {"VezerEngine.Random::INTERNAL_get_rotationUniform", VEZER_ICALL(Random_INTERNAL_get_rotationUniform)},
};
} // namespace

const InternalCallTable kRandomInternalCalls = kRandomCallEntries;
