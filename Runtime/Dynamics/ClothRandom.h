#pragma once

// The cloth code's random generator: the player re-seeds it at every level load so a level runs
// from the same state however it was reached. Main thread.

#include "Runtime/Math/Random.h"

XorshiftState& GetClothRandomState();
void SetClothRandomState(const XorshiftState& state);
