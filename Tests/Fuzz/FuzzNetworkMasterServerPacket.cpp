/*
 * Selects the master server packet target from the network targets.
 */
#include "Fuzz/FuzzTargetMain.h"
#include "Fuzz/NetworkFuzzTargets.h"

VEZER_FUZZ_TARGET(NetworkFuzz::FuzzNetworkMasterServerPacket)
