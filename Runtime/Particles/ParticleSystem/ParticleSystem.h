#pragma once

// The modular particle effect of one game object: its main settings, its modules, its particles and
// its run-time state. It is simulated once per frame by the particle driver (ParticleSystemUpdate.h)
// while it is in the global update list: the main thread prepares it, one job of the scheduler
// steps it, the main thread finishes it. Between the driver's begin and end only its own job
// touches it; every other caller waits for the jobs first (ParticleSystemSyncJobs).

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Particles/ParticleSystem/ClampVelocityModule.h"
#include "Runtime/Particles/ParticleSystem/CollisionModule.h"
#include "Runtime/Particles/ParticleSystem/ColorBySpeedModule.h"
#include "Runtime/Particles/ParticleSystem/ColorModule.h"
#include "Runtime/Particles/ParticleSystem/EmissionModule.h"
#include "Runtime/Particles/ParticleSystem/ExternalForcesModule.h"
#include "Runtime/Particles/ParticleSystem/ForceModule.h"
#include "Runtime/Particles/ParticleSystem/InitialModule.h"
#include "Runtime/Particles/ParticleSystem/ParticleDrawValues.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemParticles.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemReadOnlyState.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemState.h"
#include "Runtime/Particles/ParticleSystem/RotationBySpeedModule.h"
#include "Runtime/Particles/ParticleSystem/RotationModule.h"
#include "Runtime/Particles/ParticleSystem/ShapeModule.h"
#include "Runtime/Particles/ParticleSystem/SizeBySpeedModule.h"
#include "Runtime/Particles/ParticleSystem/SizeModule.h"
#include "Runtime/Particles/ParticleSystem/SubModule.h"
#include "Runtime/Particles/ParticleSystem/UVModule.h"
#include "Runtime/Particles/ParticleSystem/VelocityModule.h"
#include "Runtime/Serialize/SerializeMacros.h"

class ParticleSystem : public Component
{
public:
    static constexpr int kClassID = kClassParticleSystem;

    ParticleSystem(MemoryLabel label, ObjectCreationMode mode);
    // Waits for the jobs and leaves the update list.
    ~ParticleSystem() override;
    int GetClassID() const override { return kClassID; }

    // The component's field, the main settings (then their consistency rule), the module nodes each
    // followed by its rule. A stream read recomputes supportsProcedural and forbids the procedural
    // mode until the component is awakened.
    DECLARE_OBJECT_SERIALIZE()

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    // Adds a renderer when the game object has none, its first material slot empty.
    void PostReset() override;

    // Lifecycle. Play on a playing or stopped system starts a new run; on a paused one it resumes.
    void Play(bool autoPrewarm = true);
    void Stop();
    void Pause();
    void Clear(bool updateBounds = true);
    // Steps t seconds at once, from the start of a new run with restart; pauses the system.
    void Simulate(float t, bool restart);
    bool IsAlive() const;
    bool IsPlaying() const { return m_State.playing; }
    bool IsPaused() const { return !m_State.playing && !m_State.needRestart; }
    bool IsStopped() const { return !m_State.playing && m_State.needRestart; }
    // count particles now, without restarting automatic emission.
    void Emit(int count);
    void EmitParticle(const ParticleRecord& record);
    // The layout made full (axis, two accumulators), n particles copied out.
    void GetParticles(ParticleRecord* records, size_t n);
    void SetParticles(const ParticleRecord* records, size_t n);
    size_t GetParticleCount() const { return m_Particles.GetParticleCount(); }

    // The renderer's culling: an invisible system that can be rebuilt analytically stops
    // simulating and catches up when it is seen again.
    void BecameVisible();
    void BecameInvisible();
    // Whether the procedural (analytic) mode can rebuild this system's particles.
    bool SupportsProcedural() const;

    ParticleSystemReadOnlyState& GetReadOnlyState() { return m_ReadOnlyState; }
    const ParticleSystemReadOnlyState& GetReadOnlyState() const { return m_ReadOnlyState; }
    ParticleSystemState& GetState() { return m_State; }
    const ParticleSystemState& GetState() const { return m_State; }
    ParticleSystemParticles& GetParticles() { return m_Particles; }
    const ParticleSystemParticles& GetParticles() const { return m_Particles; }
    ParticleSystemParticles& GetPendingParticles() { return m_PendingParticles; }
    InitialModule& GetInitialModule() { return m_InitialModule; }
    EmissionModule& GetEmissionModule() { return m_EmissionModule; }
    ShapeModule& GetShapeModule() { return m_ShapeModule; }
    SizeModule& GetSizeModule() { return m_SizeModule; }
    RotationModule& GetRotationModule() { return m_RotationModule; }
    ColorModule& GetColorModule() { return m_ColorModule; }
    UVModule& GetUVModule() { return m_UVModule; }
    SizeBySpeedModule& GetSizeBySpeedModule() { return m_SizeBySpeedModule; }
    RotationBySpeedModule& GetRotationBySpeedModule() { return m_RotationBySpeedModule; }
    ColorBySpeedModule& GetColorBySpeedModule() { return m_ColorBySpeedModule; }
    VelocityModule& GetVelocityModule() { return m_VelocityModule; }
    ForceModule& GetForceModule() { return m_ForceModule; }
    ExternalForcesModule& GetExternalForcesModule() { return m_ExternalForcesModule; }
    ClampVelocityModule& GetClampVelocityModule() { return m_ClampVelocityModule; }
    // Loaded and stored; their steps come with the next modules (a system enabling them runs
    // without them).
    CollisionModule& GetCollisionModule() { return m_CollisionModule; }
    SubModule& GetSubModule() { return m_SubModule; }

    // The render-time module pass over [first, end) of the particles: their colours and sizes,
    // then the colour, colour-by-speed, size and size-by-speed modules while enabled, and the sheet
    // positions (0 while the sheet module is disabled). out holds at least end particles.
    void EvaluateRenderData(const ParticleSystemParticles& particles, ParticleDrawValues& out, size_t first, size_t end);
    // The rotation axes on the live and the pending particles (mesh particles).
    void EnableAxisOfRotation();
    // (1, 1), or the sheet's tiles while the sheet module is enabled.
    void GetNumTiles(int& x, int& y) const;
    const InitialModule& GetInitialModule() const { return m_InitialModule; }

    // The per-frame halves and the step, used by the driver and by Simulate.
    static void PrepareUpdate(ParticleSystem& system, float dt, bool fixedStep);
    static void Update(ParticleSystem& system, ParticleSystemParticles& particles, float dt, bool fixedStep, bool procedural,
                       int rayBudget);
    static void FinishUpdate(ParticleSystem& system);
    // PrepareUpdate, Update and FinishUpdate on the calling thread, without sub-emission records.
    static void SimulateStep(ParticleSystem& system, float t, bool fixedStep, bool procedural, int rayBudget);
    static void UpdateBounds(ParticleSystem& system, const ParticleSystemParticles& particles, ParticleSystemState& state);
    // The span Simulate with restart steps to stand at time t, or false when nothing would be alive.
    static bool PlanSimulation(ParticleSystem& system, float& span, float t);
    // dt' itself up to 0.03 s, else dt' split into equal sub-steps of at most 0.03 s; the fixed
    // delta time with fixedStep.
    static float SubStepLength(bool fixedStep, float dt);
    // n particles born during the step of length h ending at system time t, the first c of them
    // continuous; s sub-steps still to come in the frame.
    static void EmitParticles(ParticleSystem& system, ParticleSystemParticles& particles, float t, float h, int c, int n, int s);

    // Sub-emission (main thread). The parent's records of its sub-emitters for the frame, which
    // are marked as sub-emitters (no emission of their own, no analytic mode); the record count.
    static int PrepareSubEmitterData(ParticleSystem& parent);
    // The parent's recorded sub-emissions into the sub-emitters that still resolve.
    static void ExecuteSubEmitCommands(ParticleSystem& parent);
    // The command's particles into the target's pending or live particles, its shape turned along
    // the parent particle's motion, then caught up over the command's elapsed time in fixed steps.
    static void EmitFromCommand(ParticleSystem& target, const ParticleSubEmitCommand& command, bool intoPending);
    // The longest life of a particle of this system and of what its sub-emitters emit after it,
    // each system counted once along a chain.
    static float LongestLifeThroughSubEmitters(ParticleSystem& system);

    // Update-list bookkeeping (ParticleSystemUpdate.cpp).
    int GetUpdateListIndex() const { return m_UpdateListIndex; }
    void SetUpdateListIndex(int index) { m_UpdateListIndex = index; }
    float GetJobDeltaTime() const { return m_JobDeltaTime; }
    void SetJobDeltaTime(float dt) { m_JobDeltaTime = dt; }
    int GetRayBudget() const { return m_RayBudget; }
    void SetRayBudget(int budget) { m_RayBudget = budget; }
    // The world collisions' pace: the quality last seen, its period and the frames left to the
    // next frame that traces (quality 2 traces one frame in five).
    int m_CollisionQualitySeen = 0;
    int m_CollisionPeriod = 0;
    int m_CollisionCountdown = 0;

private:
    void AddToUpdateList();
    void RemoveFromUpdateList();
    // Playing with automatic emission off, in the update list (game object active only).
    void WakeForEmit();
    // Sets the emitter matrices and scale from the transform.
    void CaptureTransform();
    void Cull();

    // The emission pair and the emitter velocity are the state's, or a sub-emission's.
    static void SpawnParticles(ParticleSystem& system, const Matrix4x4f& m, ParticleSystemParticles& particles, size_t first,
                               float h, float t, int continuous, int stepsToCome, float interval, float accumulator,
                               const Vector3f& emitterVelocity);
    // The pre-simulation modules over [from, to) for a step of h.
    static void PreSimulate(ParticleSystem& system, ParticleSystemParticles& particles, size_t from, size_t to, float h);
    static void SimulateParticles(ParticleSystem& system, ParticleSystemParticles& particles, size_t from, float h);
    static void UpdateProcedural(ParticleSystem& system);
    static void MergePendingParticles(ParticleSystem& system);
    // The system's step loop: sub-steps of h until the accumulated time is spent.
    static void UpdateSubSteps(ParticleSystem& system, ParticleSystemParticles& particles, float h, bool procedural);
    static void AdvanceTime(ParticleSystem& system, float h);
    static void RecordEmission(ParticleSystem& system, float t1, float h, int c, int n);

    ParticleSystemParticles m_Particles;
    ParticleSystemParticles m_PendingParticles;
    ParticleSystemReadOnlyState m_ReadOnlyState;
    ParticleSystemState m_State;
    InitialModule m_InitialModule;
    ShapeModule m_ShapeModule;
    EmissionModule m_EmissionModule;
    SizeModule m_SizeModule;
    RotationModule m_RotationModule;
    ColorModule m_ColorModule;
    UVModule m_UVModule;
    VelocityModule m_VelocityModule;
    ForceModule m_ForceModule;
    ExternalForcesModule m_ExternalForcesModule;
    ClampVelocityModule m_ClampVelocityModule;
    SizeBySpeedModule m_SizeBySpeedModule;
    RotationBySpeedModule m_RotationBySpeedModule;
    ColorBySpeedModule m_ColorBySpeedModule;
    CollisionModule m_CollisionModule;
    SubModule m_SubModule;
    float m_JobDeltaTime = 1.0f;
    int m_RayBudget = 0;
    int m_UpdateListIndex = -1;
};

void RegisterParticleSystemClassID();
