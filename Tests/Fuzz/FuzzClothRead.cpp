/*
 * Fuzzes the stored form of both cloth kinds from one program.
 */
#include "Fuzz/DynamicsFuzzTargets.h"
#include "Fuzz/FuzzTargetMain.h"

// The first byte is the kind, not cloth data: 4 (even) reads an InteractiveCloth, 5 a
// SkinnedCloth; empty input returns at once.
VEZER_FUZZ_TARGET(DynamicsFuzz::FuzzClothRead)
