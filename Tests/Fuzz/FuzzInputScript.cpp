/*
 * Runs the input script target, which is named without a namespace, unlike most targets here.
 */
#include "Fuzz/FuzzTargetMain.h"
#include "Fuzz/PlatformFuzzTargets.h"

VEZER_FUZZ_TARGET(FuzzInputScript)
