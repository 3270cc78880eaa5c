#include "Fuzz/FuzzTargetMain.h"
#include "Fuzz/SoundFuzzTargets.h"

VEZER_FUZZ_TARGET(SoundFuzz::FuzzSoundDecode)
