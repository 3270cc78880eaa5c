/*
 * Hands the GUI element read target to the shared fuzz main.
 */
#include "Fuzz/FuzzTargetMain.h"
#include "Fuzz/GUIElementFuzzTargets.h"

VEZER_FUZZ_TARGET(GUIElementFuzz::FuzzGUIElementRead)
