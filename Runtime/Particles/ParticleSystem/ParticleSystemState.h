#pragma once

// The run-time state of a particle system, never stored. Written by the main thread outside the
// frame's jobs and by the system's own update job inside them.

#include <cstdint>
#include <vector>

#include "Runtime/Geometry/MinMaxAABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Particles/ParticleSystem/EmissionModule.h"
#include "Runtime/Particles/ParticleSystem/ParticleCollisionEvents.h"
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

class ParticleSystem;
class PhysicsRaycast;

// A collision plane n.x + d = 0 in the space of the particles.
struct ParticleCollisionPlane
{
    Vector3f normal;
    float distance;
};

// The kinds of sub-emission, which are also the slots' pairs in the sub-emitter module.
enum ParticleSubEmitterKind
{
    kSubEmitterBirth = 0,
    kSubEmitterCollision = 1,
    kSubEmitterDeath = 2,
    kSubEmitterKinds = 3,
};

// A sub-emitter as its parent's job reads it, taken on the main thread before the jobs: its
// emission settings (used whether or not its own emission is enabled) and, for birth, its start
// delay, its duration (the largest float when it loops) and its start lifetime.
struct ParticleSubEmitterRecord
{
    EmissionModule emission;
    float startLifetime = 0.0f;
    float startDelay = 0.0f;
    float duration = 0.0f;
    ParticleSystem* system = nullptr;
};

// One sub-emission recorded by a parent's job and carried out on the main thread after the jobs.
struct ParticleSubEmitCommand
{
    // The emission pair after the count: the spacing of the continuous particles.
    float interval;
    float accumulator;
    // The parent particle's world position and total world velocity.
    Vector3f position;
    Vector3f velocity;
    int kind;
    int slot;
    int count;
    int continuous;
    float windowLength;
    float windowStart;
    // Seconds of the parent's frame after the recording (the catch-up of the new particles).
    float elapsed;
};
static_assert(sizeof(ParticleSubEmitCommand) == 60, "15 words");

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
    // The most sub-emissions one frame records; more are dropped.
    static constexpr size_t kMaxSubEmitCommands = 1024;

    // Not the temporary label: the temporary allocator is a stack per thread, and these arrays
    // live across the frame's jobs (the commands are written by a worker).
    ParticleSystemState() : emitReplay(kMemDynamicArray), windZones(kMemParticles), subEmitCommands(kMemParticles) { localToWorld.SetIdentity(); worldToLocal.SetIdentity(); }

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
    // The frame's sub-emitters by kind, and the sub-emissions its job recorded (room for all of
    // them is made on the main thread, so that the job never allocates).
    std::vector<ParticleSubEmitterRecord> subEmitters[kSubEmitterKinds];
    dynamic_array<ParticleSubEmitCommand> subEmitCommands;
    // The collision planes of the frame, and the physics' ray service taken on the main thread.
    dynamic_array<ParticleCollisionPlane> collisionPlanes{kMemParticles};
    PhysicsRaycast* raycast = nullptr;
    // The collision module records events (its collision messages are on).
    bool usesCollisionEvents = false;
    ParticleCollisionEvents collisionEvents;
};
