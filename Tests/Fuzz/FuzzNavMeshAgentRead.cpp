/*
 * Selects the agent read from the targets of the navigation mesh classes.
 */
#include "Fuzz/FuzzTargetMain.h"
#include "Fuzz/NavMeshClassesFuzzTargets.h"

VEZER_FUZZ_TARGET(NavMeshClassesFuzz::FuzzNavMeshAgentRead)
