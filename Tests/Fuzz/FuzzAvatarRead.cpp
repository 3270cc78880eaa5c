/*
 * Connects the avatar read target to the shared fuzz main.
 */
#include "Fuzz/AvatarFuzzTarget.h"
#include "Fuzz/FuzzTargetMain.h"

VEZER_FUZZ_TARGET(AvatarFuzz::FuzzAvatarRead)
