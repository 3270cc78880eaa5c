/*
 * Builds a fuzz program around the animator read target, whose body stays in the header.
 */
#include "Fuzz/AnimatorFuzzTarget.h"
#include "Fuzz/FuzzTargetMain.h"

VEZER_FUZZ_TARGET(AnimatorFuzz::FuzzAnimatorRead)
