/*
 * Runs whole data folders, packed into one input, through the player.
 */
#include "Fuzz/DataFolderFuzzTarget.h"
#include "Fuzz/FuzzTargetMain.h"

// The engine statics and scripting runtime outlive each input, so a run can depend on process
// state as well as its bytes.
VEZER_FUZZ_TARGET(FuzzDataFolder)
