#include "Fuzz/FuzzTargetMain.h"
#include "Fuzz/GfxDeviceFuzzTargets.h"

VEZER_FUZZ_TARGET(FuzzSplitGlslSource)
