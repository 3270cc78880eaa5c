#include "Fuzz/FuzzTargetMain.h"
#include "Fuzz/ParticleFuzzTargets.h"

VEZER_FUZZ_TARGET(ParticleFuzz::FuzzParticleSystemRead)
