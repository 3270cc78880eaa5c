/*
 * Makes the GUI style read target this program's entry.
 */
#include "Fuzz/FuzzTargetMain.h"
#include "Fuzz/GUIStyleFuzzTarget.h"

VEZER_FUZZ_TARGET(GUIStyleFuzz::FuzzGUIStyleRead)
