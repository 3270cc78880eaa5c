#pragma once

// The run-time state of a particle system, never stored. Written by the main thread outside the
// frame's jobs and by the system's own update job inside them.

#include <cstdint>

#include "Runtime/Geometry/MinMaxAABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

// One emission remembered for the procedural rebuild.
struct ParticleEmissionRecord
{
    // System time at the end of the sub-step that emitted.
    float time;
    // Seconds since then.
    float age;
    float accumulator;
    // Seconds between two continuous particles (emission interval x sub-step).
    float spacing;
    int count;
    // How many of them came from the rate (the rest from bursts).
    int continuousCount;
    int reserved;
};

// A wind zone as the external-forces step reads it, taken on the main thread before the jobs.
struct ParticleWindZone
{
    Vector3f position;
    // The zone's local z axis in world space, scale included.
    Vector3f direction;
    int mode;
    float radius;
    float strength;
};

struct ParticleSystemState
{
    ParticleSystemState() : emitReplay(kMemDynamicArray), windZones(kMemParticlesTemp) { localToWorld.SetIdentity(); worldToLocal.SetIdentity(); }

    // Simulation time not yet stepped.
    float accumulatedDt = 0.0f;
    // Start delay still to wait, seconds.
    float delayT = 0.0f;
    bool playing = false;
    // The next play starts a new run from time 0.
    bool needRestart = true;
    // No more automatic emission; the system finishes when its particles are gone.
    bool stopEmitting = false;
    int rayBudget = 0;
    int nextParticleToTrace = 0;
    // The system served as a sub-emitter and cannot be played directly; never cleared.
    bool isSubEmitter = false;
    bool recordSubEmits = false;
    bool supportsProcedural = true;
    bool invalidateProcedural = false;
    bool culled = false;
    double cullTime = 0.0;
    int numLoops = 0;
    // The emitter's transform without scale and its inverse, refreshed each frame on the main thread.
    Matrix4x4f localToWorld;
    Matrix4x4f worldToLocal;
    // The matrices were taken from the transform at least once (the first frame measures no motion).
    bool hasTransform = false;
    Vector3f emitterVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f emitterScale = Vector3f(1.0f, 1.0f, 1.0f);
    // The physics gravity, captured on the main thread before the job (scripts may change it
    // while jobs run).
    Vector3f gravity = Vector3f(0.0f, 0.0f, 0.0f);
    MinMaxAABB minMaxAABB = MinMaxAABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
    // Largest size given from script; widens the bounds.
    float maxSize = 0.0f;
    // Playback position within the cycle, seconds.
    float time = 0.0f;
    dynamic_array<ParticleEmissionRecord> emitReplay;
    float emissionInterval = 0.0f;
    float emissionAccumulator = 0.0f;
    // The scene's wind zones from the frame's preparation to its finish (external forces only).
    dynamic_array<ParticleWindZone> windZones;
};
