/*
 * Selects the LZMA stream decoder target from the web stream targets.
 */
#include "Fuzz/FuzzTargetMain.h"
#include "Fuzz/WebStreamFuzzTargets.h"

VEZER_FUZZ_TARGET(FuzzLzmaStreamDecode)
