/*
 * Selects the mesh particle emitter read from the legacy particle targets.
 */
#include "Fuzz/FuzzTargetMain.h"
#include "Fuzz/LegacyParticleFuzzTargets.h"

VEZER_FUZZ_TARGET(LegacyParticleFuzz::FuzzMeshParticleEmitterRead)
