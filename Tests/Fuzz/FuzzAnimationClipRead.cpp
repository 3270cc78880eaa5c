/*
 * Makes the animation clip read target the entry function of this fuzz program.
 */
#include "Fuzz/AnimationClipFuzzTarget.h"
#include "Fuzz/FuzzTargetMain.h"

VEZER_FUZZ_TARGET(AnimationClipFuzz::FuzzAnimationClipRead)
