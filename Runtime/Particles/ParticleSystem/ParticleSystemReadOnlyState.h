#pragma once

// The main settings of a particle system, stored directly in its data (no node of their own).

#include <cstdint>

struct ParticleSystemReadOnlyState
{
    // Duration of one cycle, seconds; at least 0.1 after a transfer.
    float lengthInSec = 5.0f;
    // Seconds after play before the first emission; at least 0.
    float startDelay = 0.0f;
    // Playback speed, multiplying every simulated span; at least 0.
    float speed = 1.0f;
    // Seed of the system's generators; 0 takes a fresh seed at every seeding.
    uint32_t randomSeed = 0;
    bool looping = true;
    bool prewarm = false;
    bool playOnAwake = true;
    // Particles live in the emitter's local space (script simulation space 0); false: world space.
    bool moveWithTransform = true;

    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(lengthInSec, "lengthInSec");
        transfer.Transfer(startDelay, "startDelay");
        transfer.Transfer(speed, "speed");
        transfer.Transfer(randomSeed, "randomSeed");
        transfer.Transfer(looping, "looping");
        transfer.Transfer(prewarm, "prewarm");
        transfer.Transfer(playOnAwake, "playOnAwake");
        transfer.Transfer(moveWithTransform, "moveWithTransform");
        CheckConsistency();
    }

    // NaN goes to the lower bound too.
    void CheckConsistency()
    {
        lengthInSec = lengthInSec >= 0.1f ? lengthInSec : 0.1f;
        startDelay = startDelay >= 0.0f ? startDelay : 0.0f;
        speed = speed >= 0.0f ? speed : 0.0f;
    }
};
