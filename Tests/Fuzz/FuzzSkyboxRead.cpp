#include "Fuzz/FuzzTargetMain.h"
#include "Fuzz/SkyboxFuzzTarget.h"

VEZER_FUZZ_TARGET(SkyboxFuzz::FuzzSkyboxRead)
