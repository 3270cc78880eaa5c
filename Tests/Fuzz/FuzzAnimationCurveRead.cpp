/*
 * Runs the animation curve read target through the shared fuzz main.
 */
#include "Fuzz/AnimationCurveFuzzTarget.h"
#include "Fuzz/FuzzTargetMain.h"

VEZER_FUZZ_TARGET(AnimationCurveFuzz::FuzzAnimationCurveRead)
