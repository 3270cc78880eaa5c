#include "Fuzz/FuzzTargetMain.h"
#include "Fuzz/WebClipFuzzTarget.h"

VEZER_FUZZ_TARGET(WebClipFuzz::FuzzWebFileRead)
