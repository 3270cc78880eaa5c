/*
 * Holds the one random state the cloths share, seeded with 1.
 */
#include "Runtime/Dynamics/ClothRandom.h"

namespace
{
XorshiftState gClothRandom = SeededXorshiftState(1);
}

XorshiftState& GetClothRandomState() { return gClothRandom; }

void SetClothRandomState(const XorshiftState& state) { gClothRandom = state; }
