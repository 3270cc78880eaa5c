#include "Fuzz/FuzzTargetMain.h"
#include "Fuzz/WebClientFuzzTargets.h"

VEZER_FUZZ_TARGET(FuzzWebSocketFrame)
