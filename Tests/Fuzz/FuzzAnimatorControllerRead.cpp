/*
 * Binds the animator controller read target to the shared fuzz main.
 */
#include "Fuzz/AnimatorControllerFuzzTarget.h"
#include "Fuzz/FuzzTargetMain.h"

VEZER_FUZZ_TARGET(AnimatorControllerFuzz::FuzzAnimatorControllerRead)
