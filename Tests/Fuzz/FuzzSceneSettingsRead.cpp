#include "Fuzz/FuzzTargetMain.h"
#include "Fuzz/SceneFuzzTargets.h"

VEZER_FUZZ_TARGET(SceneFuzz::FuzzSceneSettingsRead)
