/*
 * Fuzzes a flare's stored form and the quads built from it.
 */
#include "Fuzz/FuzzTargetMain.h"
#include "Fuzz/EffectsFuzzTargets.h"

// Quads are built only for flares of at most 64 elements; larger ones still get the stable-write
// check.
VEZER_FUZZ_TARGET(EffectsFuzz::FuzzFlareRead)
