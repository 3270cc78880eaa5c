#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

struct Quaternionf;
struct Vector2f;
struct Vector3f;
struct XorshiftState;

// The native side of VezerEngine.Random: one generator for the whole process, seeded with the
// calendar time in seconds before any script runs and reseeded only by set_seed. Main thread only,
// no lock.
int Random_get_seed();
void Random_set_seed(int seed);
float Random_get_value();
float Random_Range(float min, float max);
int Random_RandomRangeInt(int min, int max);
void Random_INTERNAL_get_insideUnitSphere(Vector3f* value);
void Random_GetRandomUnitCircle(Vector2f* value);
void Random_INTERNAL_get_onUnitSphere(Vector3f* value);
void Random_INTERNAL_get_rotation(Quaternionf* value);
void Random_INTERNAL_get_rotationUniform(Quaternionf* value);

// The generator itself, for tests that set or read the state beside the scripts.
XorshiftState& GetScriptRandomState();
