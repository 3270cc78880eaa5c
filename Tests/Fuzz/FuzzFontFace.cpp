/*
 * Selects the font face target from the text targets.
 */
#include "Fuzz/FuzzTargetMain.h"
#include "Fuzz/TextFuzzTargets.h"

VEZER_FUZZ_TARGET(TextFuzz::FuzzFontFace)
