/*
 * Picks the audio clip read out of the audio targets for this fuzz program.
 */
#include "Fuzz/AudioFuzzTargets.h"
#include "Fuzz/FuzzTargetMain.h"

VEZER_FUZZ_TARGET(AudioFuzz::FuzzAudioClipRead)
