/*
 * Gives the fuzz main the animation component's read target as its entry.
 */
#include "Fuzz/AnimationComponentFuzzTarget.h"
#include "Fuzz/FuzzTargetMain.h"

VEZER_FUZZ_TARGET(AnimationComponentFuzz::FuzzAnimationRead)
