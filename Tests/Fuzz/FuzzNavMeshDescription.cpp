/*
 * Selects the description target from the navigation mesh targets, which have a separate header
 * from the agent's.
 */
#include "Fuzz/FuzzTargetMain.h"
#include "Fuzz/NavMeshFuzzTargets.h"

VEZER_FUZZ_TARGET(NavMeshFuzz::FuzzNavMeshDescription)
