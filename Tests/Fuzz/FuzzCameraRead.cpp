/*
 * Makes the camera read target this fuzz program's entry function.
 */
#include "Fuzz/FuzzTargetMain.h"
#include "Fuzz/CameraFuzzTarget.h"

VEZER_FUZZ_TARGET(CameraFuzz::FuzzCameraRead)
