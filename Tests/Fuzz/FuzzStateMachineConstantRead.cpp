#include "Fuzz/FuzzTargetMain.h"
#include "Fuzz/StateMachineFuzzTarget.h"

VEZER_FUZZ_TARGET(StateMachineFuzz::FuzzStateMachineConstantRead)
