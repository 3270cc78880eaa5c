#include "Fuzz/FuzzTargetMain.h"
#include "Fuzz/RendererFuzzTarget.h"

VEZER_FUZZ_TARGET(RendererFuzz::FuzzRendererRead)
