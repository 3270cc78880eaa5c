/*
 * Binds the gradient read target to the shared fuzz main.
 */
#include "Fuzz/FuzzTargetMain.h"
#include "Fuzz/GradientFuzzTarget.h"

VEZER_FUZZ_TARGET(GradientFuzz::FuzzGradientRead)
