/*
 * Runs one particle system: play control, emission, stepping through the modules, bounds, and the
 * colours and sizes for drawing. A frame goes through PrepareUpdate, Update and FinishUpdate in
 * that order, and SimulateStep runs the three back to back. Update cuts the time into sub-steps in
 * which existing particles move before new ones are born. Where the settings allow it, a
 * procedural path keeps emission records instead and rebuilds the particles from their ages, so an
 * unseen system can be cleared and caught up later. The clock, the emission accumulator and the
 * playing, stopEmitting and needRestart flags live in m_State and link the calls.
 */
#include "Runtime/Particles/ParticleSystem/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "External/Physics/PhysicsRaycast.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemRenderer.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemUpdate.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemUtils.h"
#include "Runtime/Serialize/SerializeUtility.h"

namespace
{
// Update returns without doing anything when its step comes out shorter than this, which also
// covers a frame of zero length or a playback speed of zero in variable-step mode.
constexpr float kMinSubStep = 1e-5f;
// The longest variable step; SubStepLength divides longer frames into equal parts that do not
// exceed it.
constexpr float kMaxSubStep = 0.03f;
// The size margin of the bounds: half the diagonal of a unit quad, rounded up.
constexpr float kBoundsSizeFactor = 0.71f;
// The planned emission loop stops this short of its end, and the accumulator it leaves is nudged
// up by it, so that a particle due exactly at the end is born.
constexpr float kPlanEpsilon = 1e-4f;

// The step of fixed-step simulation, of the planning in PlanSimulation and of the catch-up in
// EmitFromCommand. Without a time manager the default step stands in.
float FixedDeltaTime()
{
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetFixedDeltaTime() : kDefaultFixedDeltaTime;
}

double CurrentGameTime()
{
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetCurTime() : 0.0;
}

Vector3f PhysicsGravity()
{
    PhysicsManager* physics = GetPhysicsManagerPtr();
    return physics != nullptr ? physics->GetGravity() : Vector3f(0.0f, 0.0f, 0.0f);
}

// The time t wrapped into the cycle when looping, else capped at its end.
float WrapOrCap(float t, const ParticleSystemReadOnlyState& settings)
{
    // With a length of 5, a time of 5.5 becomes 0.5 when looping and 5 otherwise.
    return settings.looping ? std::fmod(t, settings.lengthInSec) : std::min(t, settings.lengthInSec);
}

// Particles that move with the transform are stored in the emitter's local space, so they are born
// through the identity; the others are born straight into world space. The result is a reference,
// in the second case to the state's own matrix, so it follows later changes of that matrix.
const Matrix4x4f& EmitMatrix(const ParticleSystemReadOnlyState& settings, const ParticleSystemState& state)
{
    static const Matrix4x4f identity = Matrix4x4f::identity();
    return settings.moveWithTransform ? identity : state.localToWorld;
}

// Decides from the settings alone whether a particle can be computed from its age and seed, with
// no history of earlier frames. Transfer stores the answer after reading; SupportsProcedural
// combines it with the conditions that change at run time.
bool ComputeSupportsProcedural(ParticleSystem& system)
{
    const ParticleSystemReadOnlyState& settings = system.GetReadOnlyState();
    const int lifetimeState = system.GetInitialModule().GetLifeTimeCurve().GetState();
    // Each of these makes a particle depend on more than its age: the emitter's past path, the
    // distance it covered, the speed reached so far, wind, collisions or other systems. The
    // lifetime must also be a plain scalar or a single curve.
    if (!settings.moveWithTransform || !(lifetimeState == kMinMaxCurveScalar || lifetimeState == kMinMaxCurveCurve) ||
        system.GetEmissionModule().GetType() == EmissionModule::kEmissionDistance || system.GetRotationBySpeedModule().GetEnabled() ||
        system.GetExternalForcesModule().GetEnabled() || system.GetClampVelocityModule().GetEnabled() ||
        system.GetCollisionModule().GetEnabled() || system.GetSubModule().GetEnabled())
        return false;
    // The analytic forms integrate curves of at most eight cubic segments.
    auto fit = [](const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z) {
        return MinMaxCurveFitsPiecewise(x) && MinMaxCurveFitsPiecewise(y) && MinMaxCurveFitsPiecewise(z);
    };
    const VelocityModule& velocity = system.GetVelocityModule();
    const ForceModule& force = system.GetForceModule();
    if (velocity.GetEnabled() && !fit(velocity.GetX(), velocity.GetY(), velocity.GetZ()))
        return false;
    // A force drawn anew per frame has no closed form, so it rules out the procedural path even
    // when its curves would fit.
    if (force.GetEnabled() && (force.GetRandomizePerFrame() || !fit(force.GetX(), force.GetY(), force.GetZ())))
        return false;
    return !system.GetRotationModule().GetEnabled() || MinMaxCurveFitsPiecewise(system.GetRotationModule().GetCurve());
}
} // namespace

ParticleSystem::ParticleSystem(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode), m_ShapeModule(this) {}

// Jobs may still be working on the particles, so they are finished before the system leaves the
// update list and its members are destroyed.
ParticleSystem::~ParticleSystem()
{
    ParticleSystemSyncJobs();
    RemoveFromUpdateList();
}

IMPLEMENT_OBJECT_SERIALIZE(ParticleSystem)

template<class TransferFunction>
void ParticleSystem::Transfer(TransferFunction& transfer)
{
    // The order of these calls is the order of the fields in the serialized data, so moving one
    // changes the layout. The consistency checks follow their module directly and run for writing
    // as well as reading.
    Component::Transfer(transfer);
    m_ReadOnlyState.Transfer(transfer);
    transfer.Transfer(m_InitialModule, "InitialModule");
    m_InitialModule.CheckConsistency();
    transfer.Transfer(m_ShapeModule, "ShapeModule");
    m_ShapeModule.Validate();
    transfer.Transfer(m_EmissionModule, "EmissionModule");
    m_EmissionModule.CheckConsistency();
    transfer.Transfer(m_SizeModule, "SizeModule");
    transfer.Transfer(m_RotationModule, "RotationModule");
    transfer.Transfer(m_ColorModule, "ColorModule");
    transfer.Transfer(m_UVModule, "UVModule");
    m_UVModule.CheckConsistency();
    transfer.Transfer(m_VelocityModule, "VelocityModule");
    transfer.Transfer(m_ForceModule, "ForceModule");
    transfer.Transfer(m_ExternalForcesModule, "ExternalForcesModule");
    transfer.Transfer(m_ClampVelocityModule, "ClampVelocityModule");
    m_ClampVelocityModule.CheckConsistency();
    transfer.Transfer(m_SizeBySpeedModule, "SizeBySpeedModule");
    m_SizeBySpeedModule.CheckConsistency();
    transfer.Transfer(m_RotationBySpeedModule, "RotationBySpeedModule");
    m_RotationBySpeedModule.CheckConsistency();
    transfer.Transfer(m_ColorBySpeedModule, "ColorBySpeedModule");
    m_ColorBySpeedModule.CheckConsistency();
    transfer.Transfer(m_CollisionModule, "CollisionModule");
    m_CollisionModule.CheckConsistency();
    transfer.Transfer(m_SubModule, "SubModule");
    // This has to come last, because the answer depends on nearly every module read above. The
    // procedural path stays off after a read until AwakeAfterLoad or a restart in Play clears
    // invalidateProcedural.
    if (transfer.IsReading())
    {
        m_State.supportsProcedural = ComputeSupportsProcedural(*this);
        m_State.invalidateProcedural = true;
    }
}

// The body of the template is in this source file, so each transfer type used from elsewhere needs
// its instantiation here or the program will not link.
template void ParticleSystem::Transfer(BinaryWriteTransfer& transfer);
template void ParticleSystem::Transfer(BinaryReadTransfer& transfer);
template void ParticleSystem::Transfer(PPtrRemapTransfer& transfer);
template void ParticleSystem::Transfer(TypeTreeTransfer& transfer);

void ParticleSystem::AddToUpdateList() { AddToParticleSystemUpdateList(*this); }

void ParticleSystem::RemoveFromUpdateList() { RemoveFromParticleSystemUpdateList(*this); }

// Refreshes the matrix, its inverse and the scale together, so that world and local conversions
// agree. The scale is kept apart from the matrix and handed to the shape module on emission.
// Without a Transform the previous values stay and hasTransform is not set.
void ParticleSystem::CaptureTransform()
{
    Transform* transform = GetGameObjectPtr() != nullptr ? GetComponent<Transform>(GetGameObject()) : nullptr;
    if (transform == nullptr)
        return;
    m_State.hasTransform = true;
    m_State.localToWorld = transform->GetLocalToWorldMatrixNoScale();
    Matrix4x4f::InvertAffine(m_State.localToWorld, m_State.worldToLocal);
    m_State.emitterScale = transform->GetLossyScale();
}

void ParticleSystem::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Component::AwakeAfterLoad(mode);
    // Seeding and the mesh attachment come before the early return, so an inactive system gets
    // them too.
    m_InitialModule.Seed(m_ReadOnlyState);
    m_ShapeModule.AttachMesh(m_ReadOnlyState);
    if (mode == kDefaultAwakeFromLoad || !IsActive())
        return;
    // A load's other objects may not be integrated yet: the transform is taken by the first
    // preparation (or emission) instead.
    if ((mode & kDidLoadFromDisk) == 0)
        CaptureTransform();
    // The largest size seen so far and the procedural veto belong to particles given by script or
    // to an earlier state, so both start afresh here.
    m_State.maxSize = 0.0f;
    m_State.invalidateProcedural = false;
    if (IsPlayMode() && m_ReadOnlyState.playOnAwake)
        Play(true);
    // Particles that already exist need updates to age and die, even if the system itself is not
    // playing.
    if (GetParticleCount() > 0 || m_State.playing)
        AddToUpdateList();
}

// A system that is reset on a game object without a particle renderer gets one, with a single
// empty material slot. If the renderer cannot be added, the reason is logged and the system stays
// without one, which the users of RendererOf allow for.
void ParticleSystem::PostReset()
{
    Component::PostReset();
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || GetComponent<ParticleSystemRenderer>(*gameObject) != nullptr)
        return;
    std::string error;
    auto* renderer = static_cast<ParticleSystemRenderer*>(AddComponentToGameObject(*gameObject, kClassParticleSystemRenderer, nullptr, &error));
    if (renderer == nullptr)
    {
        LogString(error.c_str(), 0, "", __LINE__, kLogLog, GetInstanceID());
        return;
    }
    renderer->SetMaterialCount(1);
    renderer->SetMaterialPPtr(0, MaterialPPtr());
}

// Live and pending particles are switched together, because MergePendingParticles appends the
// pending ones using the layout of the live set.
void ParticleSystem::EnableAxisOfRotation()
{
    for (ParticleSystemParticles* particles : {&m_Particles, &m_PendingParticles})
        if (!particles->UsesAxisOfRotation())
            particles->SetUsesAxisOfRotation();
}

void ParticleSystem::Deactivate(DeactivateOperation)
{
    ParticleSystemSyncJobs();
    RemoveFromUpdateList();
}

// Starts a new run when needRestart is set and otherwise resumes where the system stood. Inactive
// systems ignore the call, and so do sub-emitters, which get their particles from their parent's
// commands.
void ParticleSystem::Play(bool autoPrewarm)
{
    if (!IsActive() || m_State.isSubEmitter)
        return;
    m_State.stopEmitting = false;
    m_State.playing = true;
    if (m_State.needRestart)
    {
        // needRestart stays set: only Pause and the end of Simulate clear it, so every Play on a
        // system that was not paused starts a new run.
        if (m_ReadOnlyState.prewarm)
        {
            // Prewarming fills a looping system as if it had been running before time 0. Simulate
            // calls Play with autoPrewarm false, so the two do not recurse without end. A
            // prewarmed system does not set its start delay.
            if (autoPrewarm && m_ReadOnlyState.looping)
                Simulate(0.0f, true);
        }
        else
            m_State.delayT = m_ReadOnlyState.startDelay;
        // Simulate leaves the system paused and its clock at the end of the simulated span, so
        // playing and the clock are set again here. The particles it made are kept.
        m_State.playing = true;
        m_State.time = 0.0f;
        m_State.numLoops = 0;
        m_State.invalidateProcedural = false;
        m_State.accumulatedDt = 0.0f;
        m_State.emissionInterval = 0.0f;
        m_State.emissionAccumulator = 0.0f;
    }
    // A procedural system started out of view is not simulated. Cull notes the moment instead, and
    // BecameVisible later rebuilds what would have been emitted since then.
    if (m_State.culled && SupportsProcedural())
    {
        Cull();
        return;
    }
    AddToUpdateList();
}

// Ends emission but leaves the existing particles to live out their time. As needRestart is set,
// the next Play begins a new run unless Pause is called in between.
void ParticleSystem::Stop()
{
    m_State.needRestart = true;
    m_State.stopEmitting = true;
}

// Clearing needRestart is what makes the next Play continue from the current time instead of
// starting again.
void ParticleSystem::Pause()
{
    m_State.playing = false;
    m_State.needRestart = false;
    RemoveFromUpdateList();
}

// Removes live and pending particles along with the emission records, from which UpdateProcedural
// would otherwise bring particles back. A system that has stopped emitting has nothing left to do
// afterwards, so it also stops playing and leaves the update list.
void ParticleSystem::Clear(bool updateBounds)
{
    m_Particles.SetParticleCount(0);
    m_PendingParticles.SetParticleCount(0);
    m_State.emitReplay.clear();
    if (m_State.stopEmitting)
    {
        m_State.playing = false;
        RemoveFromUpdateList();
    }
    if (updateBounds)
    {
        // The box of the now empty set goes to the state first, because FinishUpdate passes the
        // combined bounds on to the renderer.
        UpdateBounds(*this, m_Particles, m_State);
        FinishUpdate(*this);
    }
}

// Moves the system by t seconds at once, either onwards from where it is or, with restart, from
// the beginning of a new run. On the simulated paths it ends up paused: playing and needRestart
// are both false, so Play carries on from the reached time.
void ParticleSystem::Simulate(float t, bool restart)
{
    if (!restart)
    {
        // Update advances time for a playing system only, so the flag is raised just for the step.
        m_State.playing = true;
        SimulateStep(*this, t, true, false, 0);
        m_State.playing = false;
        m_State.needRestart = false;
        RemoveFromUpdateList();
        return;
    }
    m_InitialModule.Seed(m_ReadOnlyState);
    m_ShapeModule.Reseed(m_ReadOnlyState);
    // Both flags steer the next two calls: stopEmitting makes Clear end the current run, and
    // needRestart sends Play into its restart branch.
    m_State.needRestart = true;
    m_State.stopEmitting = true;
    Clear(true);
    Play(false);
    if (m_State.delayT > 0.0f)
    {
        // The delay consumes the start of t.
        const float d = m_State.delayT - t;
        // With a delay of 2 and t of 5, d is -3: the delay is used up and 3 seconds remain. With t
        // of 1.5, d is 0.5: that much delay stays and nothing is left to simulate.
        m_State.delayT = std::max(0.0f, d);
        t = d > 0.0f ? 0.0f : -d;
    }
    float span = 0.0f;
    // A refused plan means that a system without looping has ended and its last particle has died
    // before t. It is left empty and stopped, so the next Play starts over.
    if (!PlanSimulation(*this, span, t))
    {
        m_State.needRestart = true;
        m_State.stopEmitting = true;
        Clear(true);
        return;
    }
    // Only the planned span before t is stepped through; PlanSimulation has already set the clock
    // and the emission accumulator to the start of that span.
    SimulateStep(*this, span, true, SupportsProcedural(), 0);
    m_State.playing = false;
    m_State.needRestart = false;
    RemoveFromUpdateList();
}

// A system counts as dead when it is not playing, is marked for a restart and has no particles
// left. A paused one has needRestart cleared, so it is alive even when empty.
bool ParticleSystem::IsAlive() const { return !(!m_State.playing && m_State.needRestart && GetParticleCount() == 0); }

// Puts the system on the update list so that added particles move and age, with its own timed
// emission held off by stopEmitting.
void ParticleSystem::WakeForEmit()
{
    if (!IsActive())
        return;
    m_State.playing = true;
    m_State.stopEmitting = true;
    AddToUpdateList();
}

void ParticleSystem::Emit(int count)
{
    if (count < 1)
        return;
    WakeForEmit();
    // Emission needs the current transform, but the stored one must be put back afterwards.
    // PrepareUpdate measures the emitter velocity from the stored position, and a position taken
    // in mid-frame would hide part of the movement since the last update.
    const Matrix4x4f localToWorld = m_State.localToWorld, worldToLocal = m_State.worldToLocal;
    const Vector3f scale = m_State.emitterScale;
    CaptureTransform();
    // With a step length of 0 and no continuous particles, the new particles start at age 0
    // instead of being spread over a step.
    EmitParticles(*this, m_Particles, m_State.time, 0.0f, 0, count, 0);
    m_State.localToWorld = localToWorld;
    m_State.worldToLocal = worldToLocal;
    m_State.emitterScale = scale;
}

void ParticleSystem::EmitParticle(const ParticleRecord& given)
{
    // A particle handed in from outside has no emission record, so a procedural rebuild would lose
    // it. The veto keeps the system on the stepped path.
    m_State.invalidateProcedural = true;
    ParticleRecord record = given;
    record.lifetime = std::min(record.lifetime, record.startLifetime);
    // The size curves say nothing about this particle, so its size is remembered as a lower limit
    // for the margin in UpdateBounds.
    m_State.maxSize = std::max(m_State.maxSize, record.size);
    // Written as a negation so that a lifetime that is not a number is dropped along with zero and
    // negative ones.
    if (!(record.lifetime > 0.0f))
        return;
    WakeForEmit();
    m_Particles.AddParticle(record);
    // WakeForEmit sets playing on an active system, so this is the inactive case, where no update
    // would refresh the bounds.
    if (!m_State.playing)
        UpdateBounds(*this, m_Particles, m_State);
}

// Switches on the optional axis and accumulator arrays before copying, as SetParticles does, so
// reading can change the storage layout of the live set. The number copied is capped at the live
// count.
void ParticleSystem::GetParticles(ParticleRecord* records, size_t n)
{
    if (!m_Particles.UsesAxisOfRotation())
        m_Particles.SetUsesAxisOfRotation();
    m_Particles.SetNumEmitAccumulators(ParticleSystemParticles::kMaxEmitAccumulators);
    m_Particles.CopyToRecords(records, std::min(n, GetParticleCount()));
}

void ParticleSystem::SetParticles(const ParticleRecord* records, size_t n)
{
    // As in EmitParticle, the given particles have no emission records to be rebuilt from, and
    // their sizes must count in the bounds.
    m_State.invalidateProcedural = true;
    for (size_t i = 0; i < n; ++i)
        m_State.maxSize = std::max(m_State.maxSize, records[i].size);
    if (!m_Particles.UsesAxisOfRotation())
        m_Particles.SetUsesAxisOfRotation();
    m_Particles.SetNumEmitAccumulators(ParticleSystemParticles::kMaxEmitAccumulators);
    // The arrays get their new length before the records are copied into them; the previous
    // particles are replaced, not added to.
    m_Particles.SetParticleCount(n);
    m_Particles.CopyFromRecords(records, n);
    for (size_t i = 0; i < m_Particles.GetParticleCount();)
    {
        // The remaining lifetime may not exceed the starting one. Particles below zero are
        // removed, and the index stays put then, because another particle has moved into the slot;
        // a lifetime of exactly 0 is kept.
        m_Particles.lifetime[i] = std::min(m_Particles.lifetime[i], m_Particles.startLifetime[i]);
        if (m_Particles.lifetime[i] < 0.0f)
            m_Particles.RemoveParticle(i);
        else
            ++i;
    }
    if (!m_State.playing)
        UpdateBounds(*this, m_Particles, m_State);
}

namespace
{
ParticleSystemRenderer* RendererOf(const ParticleSystem& system)
{
    GameObject* gameObject = system.GetGameObjectPtr();
    return gameObject != nullptr ? GetComponent<ParticleSystemRenderer>(*gameObject) : nullptr;
}
} // namespace

// Joins the answer worked out from the settings with the run-time veto, which is set by script
// particles and by serving as a sub-emitter. UpdateBounds, Play and the visibility callbacks ask
// here, so the answer can change during a run.
bool ParticleSystem::SupportsProcedural() const
{
    // Stretched particles need their exact velocities for their bounds.
    const ParticleSystemRenderer* renderer = RendererOf(*this);
    if (renderer != nullptr && renderer->GetDrawnRenderMode() == kParticleRenderStretched)
        return false;
    return m_State.supportsProcedural && !m_State.invalidateProcedural;
}

// Drops the particles of an unseen system in play mode and notes the time. The clock and the loop
// count are kept, since BecameVisible needs them to work out how far the system would have got.
void ParticleSystem::Cull()
{
    if (!IsPlayMode())
        return;
    m_State.culled = true;
    Clear(false);
    m_State.cullTime = CurrentGameTime();
    RemoveFromUpdateList();
}

void ParticleSystem::BecameInvisible()
{
    // Other systems keep their particles while unseen, because they could not be rebuilt from the
    // elapsed time.
    if (!m_State.culled && SupportsProcedural())
        Cull();
}

void ParticleSystem::BecameVisible()
{
    if (!m_State.culled)
        return;
    m_State.culled = false;
    // Nothing is caught up for a system that had stopped or paused, or that lost its procedural
    // support while it was culled.
    if (m_State.stopEmitting || !m_State.playing || !IsPlayMode() || !SupportsProcedural())
        return;
    // The catch-up rebuilds the particles analytically instead of simulating the culled frames.
    const double t = double(m_State.numLoops) * double(m_ReadOnlyState.lengthInSec) + double(m_State.time) +
                     (CurrentGameTime() - m_State.cullTime);
    // For a length of 5, two finished loops, a clock of 1.5 and 4 seconds out of view, t is 15.5.
    // The sum is kept in double precision until this call. After a simulated span needRestart is
    // false, so the Play that follows resumes from the rebuilt state.
    Simulate(float(t), true);
    Play(true);
}

// ---------------------------------------------------------------------------------------------
// The frame of one system

float ParticleSystem::SubStepLength(bool fixedStep, float dt)
{
    // Fixed stepping ignores dt; what does not fill a whole step waits in accumulatedDt.
    if (fixedStep)
        return FixedDeltaTime();
    if (dt <= kMaxSubStep)
        return dt;
    // A dt of 0.1 gives a ceiling of 4 and steps of 0.025. Rounding up keeps the step within the
    // limit, and equal parts use up the frame without a short last step.
    return dt / std::ceil(dt / kMaxSubStep);
}

// Collects what the update needs from the scene and readies the particle arrays before Update
// runs, which may happen in a job. It has to run before each Update, and FinishUpdate releases
// what it gathered.
void ParticleSystem::PrepareUpdate(ParticleSystem& system, float dt, bool)
{
    ParticleSystemState& state = system.m_State;
    // The old position and flag must be read before CaptureTransform overwrites them.
    const bool hadTransform = state.hasTransform;
    const Vector3f oldPosition = state.localToWorld.GetPosition();
    system.CaptureTransform();

    // A move of 0.5 units in 0.02 seconds gives 25 units per second. The first capture has no
    // earlier position to compare with, and local-space particles travel with the emitter, so both
    // use zero. For a tiny dt the previous velocity stays, which avoids dividing by almost
    // nothing.
    if (state.playing && dt > kParticleMinFrameDelta)
        state.emitterVelocity = system.m_ReadOnlyState.moveWithTransform || !hadTransform
                                    ? Vector3f(0.0f, 0.0f, 0.0f)
                                    : (state.localToWorld.GetPosition() - oldPosition) / dt;
    state.gravity = PhysicsGravity();
    if (system.m_ExternalForcesModule.GetEnabled())
        ExternalForcesModule::CollectWindZones(state);
    if (system.m_CollisionModule.GetEnabled())
    {
        system.m_CollisionModule.AllocateAndCache(system.m_ReadOnlyState, state);
        // The ray service is fetched here, on the main thread, for the job.
        state.raycast = GetRaycastInterface();
    }
    MergePendingParticles(system);
    if (system.m_SubModule.GetEnabled())
    {
        ParticleSystem* births[2];
        // The particles need one emission accumulator per birth sub-emitter. The arrays are only
        // enlarged here, so accumulators already in use keep their places, and both sets are sized
        // because pending particles are later appended to the live ones.
        const int accumulators = system.m_SubModule.GetEmitters(kSubEmitterBirth, births);
        for (ParticleSystemParticles* particles : {&system.m_Particles, &system.m_PendingParticles})
            if (particles->GetNumEmitAccumulators() < accumulators)
                particles->SetNumEmitAccumulators(accumulators);
    }
    PrepareSubEmitterData(system);
    if (system.m_RotationModule.GetEnabled() || system.m_RotationBySpeedModule.GetEnabled())
        for (ParticleSystemParticles* particles : {&system.m_Particles, &system.m_PendingParticles})
            if (!particles->UsesRotationalSpeed())
                particles->SetUsesRotationalSpeed();
}

// Completes a frame: the recorded commands are carried out first, then the data gathered for the
// update is dropped, and last the renderer gets its bounds. Clear calls it as well, without a
// preparation before it.
void ParticleSystem::FinishUpdate(ParticleSystem& system)
{
    ParticleSystemState& state = system.m_State;
    if (!state.subEmitCommands.empty())
        ExecuteSubEmitCommands(system);
    for (std::vector<ParticleSubEmitterRecord>& records : state.subEmitters)
        records.clear();
    state.subEmitCommands.clear();
    // Both releases run whether or not the wind or collision module is enabled.
    ExternalForcesModule::ReleaseWindZones(state);
    CollisionModule::FreeCache(state);
    MergePendingParticles(system);
    if (ParticleSystemRenderer* renderer = RendererOf(system))
    {
        MinMaxAABB box;
        CombineGroupBounds(system, box);
        // The box goes over as centre and half size: corners (-1, 0, -1) and (3, 2, 1) become
        // centre (1, 1, 0) and extents (2, 1, 1).
        renderer->SetLocalAABB(AABB((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f));
    }
}

// Makes one record per sub-emitter, grouped by the event that triggers it, so the update can work
// from these records. It also marks the emitters as driven by a parent and returns how many there
// are.
int ParticleSystem::PrepareSubEmitterData(ParticleSystem& parent)
{
    ParticleSystemState& state = parent.m_State;
    for (std::vector<ParticleSubEmitterRecord>& records : state.subEmitters)
        records.clear();
    if (!parent.m_SubModule.GetEnabled())
        return 0;
    int total = 0;
    for (int kind = 0; kind < kSubEmitterKinds; ++kind)
    {
        ParticleSystem* emitters[2];
        const int count = parent.m_SubModule.GetEmitters(kind, emitters);
        for (int i = 0; i < count; ++i)
        {
            ParticleSystem& emitter = *emitters[i];
            ParticleSubEmitterRecord record;
            // The record holds its own copy of the emission module. Enabling that copy lets a
            // parent trigger the emitter even if the emitter's own emission is switched off, and
            // the emitter's settings stay as they are.
            record.emission = emitter.m_EmissionModule;
            record.emission.SetEnabled(true);
            record.system = &emitter;
            if (kind == kSubEmitterBirth)
            {
                const ParticleSystemReadOnlyState& settings = emitter.m_ReadOnlyState;
                record.startDelay = settings.startDelay;
                // A looping sub-emitter has no end, so its duration is the largest float.
                record.duration = settings.looping ? std::numeric_limits<float>::max() : settings.lengthInSec;
                record.startLifetime = emitter.m_InitialModule.GetLifeTimeCurve().GetScalar();
            }
            state.subEmitters[kind].push_back(std::move(record));
            // From here on the emitter does not emit by itself, cannot use the procedural path, as
            // its particles come from commands, and ignores Play.
            emitter.m_State.stopEmitting = true;
            emitter.m_State.invalidateProcedural = true;
            emitter.m_State.isSubEmitter = true;
            ++total;
        }
    }
    // Reserving the full capacity now means that recording up to that many commands does not
    // reallocate the list during the update.
    if (total > 0)
        state.subEmitCommands.reserve(ParticleSystemState::kMaxSubEmitCommands);
    return total;
}

// Turns the commands recorded during the update into particles of the sub-emitters. The emitters
// are looked up again, and a command whose kind or slot no longer matches one is skipped.
void ParticleSystem::ExecuteSubEmitCommands(ParticleSystem& parent)
{
    ParticleSystem* emitters[kSubEmitterKinds][2];
    int counts[kSubEmitterKinds];
    for (int kind = 0; kind < kSubEmitterKinds; ++kind)
        counts[kind] = parent.m_SubModule.GetEmitters(kind, emitters[kind]);
    for (const ParticleSubEmitCommand& command : parent.m_State.subEmitCommands)
        if (command.kind >= 0 && command.kind < kSubEmitterKinds && command.slot >= 0 && command.slot < counts[command.kind])
            EmitFromCommand(*emitters[command.kind][command.slot], command, false);
    parent.m_State.subEmitCommands.clear();
}

// Emits one command's particles into the target, oriented along the command's velocity, then
// simulates them through the time that has passed since the command was recorded.
void ParticleSystem::EmitFromCommand(ParticleSystem& target, const ParticleSubEmitCommand& command, bool intoPending)
{
    if (command.count < 1)
        return;
    Vector3f v = command.velocity;
    const float speed = Magnitude(v);
    const Vector3f d = speed > kParticleShortVector ? v / speed : Vector3f(0.0f, 0.0f, 0.0f);
    // The up vector shifts with the direction: for movement along z it is the y axis, and for
    // movement straight up it is the z axis, so in neither case does it line up with the
    // direction. A velocity too short to normalise gives a zero direction, and identity is the
    // fallback if no rotation results.
    const float a = std::fabs(d.z);
    Matrix3x3f rotation;
    if (!Matrix3x3LookRotation(d, Vector3f(0.0f, 1.0f, 0.0f) * a + Vector3f(0.0f, 0.0f, 1.0f) * (1.0f - a), rotation))
        rotation.SetIdentity();
    Matrix4x4f m;
    m.SetFromMatrix3x3(rotation);
    m.SetPosition(command.position);
    ParticleSystemState& state = target.m_State;
    const ParticleSystemReadOnlyState& settings = target.m_ReadOnlyState;
    // The command is in world space; a target that simulates locally needs both the birth matrix
    // and the velocity in its own space.
    if (settings.moveWithTransform)
    {
        m = state.worldToLocal * m;
        v = state.worldToLocal.MultiplyVector3(v);
    }
    const float h = FixedDeltaTime();
    float elapsed = command.elapsed;
    const float t = settings.looping ? std::fmod(command.windowStart, settings.lengthInSec) : command.windowStart;
    ParticleSystemParticles& particles = intoPending ? target.m_PendingParticles : target.m_Particles;
    const size_t old = particles.GetParticleCount();
    const size_t limit = size_t(std::max(0, target.m_InitialModule.GetMaxNumParticles()));
    // A limit below the count drops the particles above it, as in the system's own emission.
    const size_t count = std::min(old + size_t(command.count), limit);
    particles.SetParticleCount(count);
    const size_t first = std::min(count, old);
    SpawnParticles(target, m, particles, first, command.windowLength, t, command.continuous, 0, command.interval, command.accumulator, v);
    // A target that held no particles before may not be updating, so it is woken for the new ones.
    if (first == 0)
        target.WakeForEmit();
    // An elapsed time of 0.05 with a step of 0.02 gives two steps, and the remaining 0.01 is
    // dropped. Starting at first leaves the target's older particles alone, as they must not age
    // twice. The check on h keeps a zero step from looping forever.
    if (h > kParticleMinFrameDelta)
        while (elapsed >= h)
        {
            elapsed -= h;
            SimulateParticles(target, particles, first, h);
        }
}

float ParticleSystem::LongestLifeThroughSubEmitters(ParticleSystem& system)
{
    // Depth-first; every system is visited once, which also ends a chain that leads back.
    std::vector<ParticleSystem*> visited;
    auto longest = [&](auto& self, ParticleSystem& at, float life) -> float {
        visited.push_back(&at);
        float result = life;
        if (at.m_SubModule.GetEnabled())
            for (int slot = 0; slot < SubModule::kSubEmitters; ++slot)
            {
                ParticleSystem* next = at.m_SubModule.GetSubEmitter(slot);
                if (next == nullptr || std::find(visited.begin(), visited.end(), next) != visited.end())
                    continue;
                // Lives add up along a chain and the longest branch wins: a parent of 5 seconds,
                // its sub-emitter of 2 and that one's sub-emitter of 1 give 8.
                const float q = life + MinMaxCurveMaximum(next->m_InitialModule.GetLifeTimeCurve());
                result = std::max(result, self(self, *next, q));
            }
        return result;
    };
    return longest(longest, system, MinMaxCurveMaximum(system.m_InitialModule.GetLifeTimeCurve()));
}

// Moves the waiting particles to the end of the live set. The live count is raised first to make
// room, and the live set's optional arrays decide what is copied.
void ParticleSystem::MergePendingParticles(ParticleSystem& system)
{
    ParticleSystemParticles& pending = system.m_PendingParticles;
    const size_t added = pending.GetParticleCount();
    if (added == 0)
        return;
    ParticleSystemParticles& live = system.m_Particles;
    const size_t at = live.GetParticleCount();
    live.SetParticleCount(at + added);
    live.AppendParticles(pending, at, live.UsesAxisOfRotation(), live.GetNumEmitAccumulators() > 0);
    pending.SetParticleCount(0);
}

// Runs a whole frame at once on the calling thread, for Simulate. Update must stand between the
// other two calls, since it uses what the first gathers and the last discards.
void ParticleSystem::SimulateStep(ParticleSystem& system, float t, bool fixedStep, bool procedural, int rayBudget)
{
    system.m_State.recordSubEmits = false;
    PrepareUpdate(system, t, fixedStep);
    Update(system, system.m_Particles, t, fixedStep, procedural, rayBudget);
    FinishUpdate(system);
}

void ParticleSystem::Update(ParticleSystem& system, ParticleSystemParticles& particles, float dt, bool fixedStep, bool procedural,
                            int rayBudget)
{
    ParticleSystemState& state = system.m_State;
    const ParticleSystemReadOnlyState& settings = system.m_ReadOnlyState;
    state.rayBudget = rayBudget;
    // A negative playback speed counts as 0, so time does not run backwards.
    const float scaled = std::max(0.0f, settings.speed) * dt;
    const float h = SubStepLength(fixedStep, scaled);
    // The negated test also stops a step that is not a number. The return comes before the bounds,
    // which keep their last values.
    if (!(h >= kMinSubStep))
        return;
    if (state.playing)
    {
        // Only whole steps are taken from this sum, so with fixed stepping the remainder carries
        // over to the next frame.
        state.accumulatedDt += scaled;
        if (system.m_EmissionModule.GetType() == EmissionModule::kEmissionDistance)
        {
            // Distance emission happens once per frame.
            const float t = WrapOrCap(state.time + state.accumulatedDt, settings);
            int continuous = 0;
            const int n = system.m_EmissionModule.CalculateEmission(settings.lengthInSec, state.emissionInterval, state.emissionAccumulator,
                                                                    state.time, t, scaled, state.emitterVelocity, continuous);
            EmitParticles(system, particles, t, scaled, continuous, n, 0);
        }
        // The clock moves in here, which is why distance emission above works out its own end time
        // from the time still to be consumed.
        UpdateSubSteps(system, particles, h, procedural);
        // One rebuild after the last sub-step is enough, because the steps merely age the emission
        // records.
        if (procedural)
            UpdateProcedural(system);
    }
    UpdateBounds(system, particles, state);
}

void ParticleSystem::UpdateSubSteps(ParticleSystem& system, ParticleSystemParticles& particles, float h, bool procedural)
{
    ParticleSystemState& state = system.m_State;
    const ParticleSystemReadOnlyState& settings = system.m_ReadOnlyState;
    if (state.delayT > 0.0f)
    {
        // While delayed nothing at all is simulated, not even existing particles.
        const float d = state.delayT - state.accumulatedDt;
        // With a delay of 0.5 and 0.6 accumulated, the delay ends and 0.1 is left to simulate. If
        // the delay is longer, the accumulated time is used up completely.
        state.accumulatedDt = d > 0.0f ? 0.0f : -d;
        state.delayT = std::max(0.0f, d);
    }
    if (state.accumulatedDt < h)
        return;
    // With 0.05 accumulated and a step of 0.02 this is 1, so the first step has one to come and
    // the second none. SpawnParticles uses that number to place births of earlier steps further
    // back along the emitter's path.
    const int lastStep = int(state.accumulatedDt / h) - 1;
    for (int k = 0; state.accumulatedDt >= h; ++k)
    {
        const float t0 = state.time;
        AdvanceTime(system, h);
        const float t1 = state.time;
        const int stepsToCome = lastStep - k;
        // Setting stopEmitting before the emission below means that the step reaching the end
        // emits nothing; the particles already there live on.
        if (!settings.looping && t1 >= settings.lengthInSec)
        {
            state.needRestart = true;
            state.stopEmitting = true;
        }
        if (procedural)
            for (ParticleEmissionRecord& record : state.emitReplay)
                record.age += h;
        else
            SimulateParticles(system, particles, 0, h);
        // Emission follows the simulation of the step. SpawnParticles already advances newborns by
        // their own share of it, so simulating them here as well would age them twice.
        if (system.m_EmissionModule.GetType() != EmissionModule::kEmissionDistance && !state.stopEmitting)
        {
            int continuous = 0;
            const int n = system.m_EmissionModule.CalculateEmission(settings.lengthInSec, state.emissionInterval, state.emissionAccumulator,
                                                                    t0, t1, h, state.emitterVelocity, continuous);
            if (procedural)
                RecordEmission(system, t1, h, continuous, n);
            else
                EmitParticles(system, particles, t1, h, continuous, n, stepsToCome);
        }
        state.accumulatedDt -= h;
        MergePendingParticles(system);
        // The spherical wind zones test the bounds.
        if (!procedural && state.accumulatedDt >= h && system.m_ExternalForcesModule.GetEnabled())
            UpdateBounds(system, particles, state);
    }
}

void ParticleSystem::AdvanceTime(ParticleSystem& system, float h)
{
    ParticleSystemState& state = system.m_State;
    const ParticleSystemReadOnlyState& settings = system.m_ReadOnlyState;
    state.time += h;
    // Commands recorded in earlier steps of the frame grow older with the clock, and
    // EmitFromCommand later makes up that time for their particles.
    for (ParticleSubEmitCommand& command : state.subEmitCommands)
        command.elapsed += h;
    if (settings.looping)
    {
        // With a length of 5, going from 4.99 by 0.02 wraps to 0.01 and counts a loop. A time of
        // exactly 5 does not wrap until the next step.
        if (state.time > settings.lengthInSec)
        {
            state.time -= settings.lengthInSec;
            state.numLoops += 1;
        }
    }
    else
        state.time = std::min(state.time, settings.lengthInSec);
}

// The procedural counterpart of EmitParticles: it notes when and how many were born instead of
// creating them, and UpdateProcedural turns the notes into particles.
void ParticleSystem::RecordEmission(ParticleSystem& system, float t1, float h, int c, int n)
{
    ParticleSystemState& state = system.m_State;
    int total = 0;
    for (const ParticleEmissionRecord& record : state.emitReplay)
        total += record.count;
    const int limit = system.m_InitialModule.GetMaxNumParticles();
    // With 90 recorded, 20 requested and a limit of 100, the new record gets 10. Adding in 64 bits
    // keeps a huge request from overflowing before the limit applies.
    const int newTotal = int(std::min<int64_t>(int64_t(total) + n, limit));
    if (newTotal <= total)
        return;
    // The interval is a fraction of the step; multiplied by h, it becomes the spacing between
    // births in seconds, which the rebuild adds to the record's age.
    state.emitReplay.push_back(
        ParticleEmissionRecord{t1, 0.0f, state.emissionAccumulator, state.emissionInterval * h, newTotal - total, c, 0});
}

// Makes room for n particles within the limit and has SpawnParticles fill the new slots. Of the n,
// the first c are spread over the step h, and s is the number of sub-steps still to come in this
// frame.
void ParticleSystem::EmitParticles(ParticleSystem& system, ParticleSystemParticles& particles, float t, float h, int c, int n, int s)
{
    if (n <= 0)
        return;
    const size_t old = particles.GetParticleCount();
    const size_t limit = size_t(std::max(0, system.m_InitialModule.GetMaxNumParticles()));
    const size_t count = std::min(old + size_t(n), limit);
    // A limit below the count drops the particles above it.
    particles.SetParticleCount(count);
    // With 95 particles, 10 requested and a limit of 100, first is 95 and five are born. With a
    // limit of 90, first and the count are both 90, so none are born.
    const size_t first = std::min(count, old);
    const ParticleSystemState& state = system.m_State;
    SpawnParticles(system, EmitMatrix(system.m_ReadOnlyState, state), particles, first, h, t, c, s, state.emissionInterval,
                   state.emissionAccumulator, state.emitterVelocity);
}

// Fills the slots from first onwards, which must already exist: start values, then the shape, then
// the start speed, and last a partial step that brings each particle to the end of the sub-step it
// was born in.
void ParticleSystem::SpawnParticles(ParticleSystem& system, const Matrix4x4f& m, ParticleSystemParticles& particles, size_t first,
                                    float h, float t, int continuous, int stepsToCome, float interval, float accumulator,
                                    const Vector3f& emitterVelocity)
{
    ParticleSystemState& state = system.m_State;
    const float length = system.m_ReadOnlyState.lengthInSec;
    InitialModule& initial = system.m_InitialModule;
    initial.Start(particles, m, first, t, length);
    if (system.m_ShapeModule.GetEnabled())
        system.m_ShapeModule.EmitShape(particles, m, state.emitterScale, first);

    // The start speed comes from the particle's seed, so that the procedural rebuild repeats it.
    MinMaxCurve& speed = initial.GetSpeedCurve();
    // The inherited share of the emitter velocity is added after the speed curve has scaled the
    // start velocity, so the curve does not affect it.
    const Vector3f inherited = emitterVelocity * initial.GetInheritVelocity();
    for (size_t i = first; i < particles.GetParticleCount(); ++i)
    {
        const float r = ParticleStreamValue(particles.randomSeed[i], kParticleStreamStartSpeed);
        particles.velocity[i] *= EvaluateMinMaxCurve(speed, t / length, r);
        particles.velocity[i] += inherited;
    }

    for (size_t i = first; i < particles.GetParticleCount();)
    {
        const size_t k = i - first;
        float a = 0.0f;
        // Births are spread backwards through the step. With an interval of 0.25, an accumulator
        // of 0.5 and a step of 0.02, the first two particles have q of 0.125 and 0.375 and so
        // start at ages 0.0025 and 0.0075.
        const float q = (float(k) + accumulator) * interval;
        // Bursts and script emission start with age 0.
        if (k < size_t(std::max(0, continuous)) && q >= 0.0f)
            a = std::min(1.0f, q);
        const float age = a * h;
        // The modules run for this one particle with its own age as the step, because its
        // neighbours were born at other moments.
        PreSimulate(system, particles, i, i + 1, age);
        // In world space the emitter has moved on since the particle's birth.
        particles.position[i] -= emitterVelocity * ((a + float(stepsToCome)) * h);
        particles.lifetime[i] -= age;
        // A particle may live for less time than has passed since its birth. It is removed before
        // it is ever drawn, and the index stays so that the one moved into its slot is handled
        // next.
        if (particles.lifetime[i] < 0.0f)
        {
            particles.RemoveParticle(i);
            continue;
        }
        particles.position[i] += (particles.velocity[i] + particles.animatedVelocity[i]) * age;
        if (particles.UsesRotationalSpeed())
            particles.rotation[i] += particles.rotationalSpeed[i] * age;
        ++i;
    }
}

// Applies the modules to a range for a step of h. The callers subtract the lifetime and move the
// particles afterwards. The order matters: clamping follows the forces so that it limits their
// sum, and rotation by speed comes after everything that changes the velocity.
void ParticleSystem::PreSimulate(ParticleSystem& system, ParticleSystemParticles& particles, size_t from, size_t to, float h)
{
    const InitialModule& initial = system.m_InitialModule;
    const ParticleSystemReadOnlyState& settings = system.m_ReadOnlyState;
    const ParticleSystemState& state = system.m_State;
    initial.Update(particles, from, to, h, initial.GetGravity(settings, state));
    if (system.m_RotationModule.GetEnabled())
        system.m_RotationModule.Update(particles, from, to);
    if (system.m_VelocityModule.GetEnabled())
        system.m_VelocityModule.ApplyStep(settings, state, particles, from, to);
    if (system.m_ForceModule.GetEnabled())
        system.m_ForceModule.ApplyStep(settings, state, particles, from, to, h);
    if (system.m_ExternalForcesModule.GetEnabled())
        system.m_ExternalForcesModule.ApplyStep(settings, state, particles, from, to, h);
    if (system.m_ClampVelocityModule.GetEnabled())
        system.m_ClampVelocityModule.ApplyStep(settings, state, particles, from, to);
    if (system.m_RotationBySpeedModule.GetEnabled())
        system.m_RotationBySpeedModule.Update(particles, from, to);
}

// Advances the particles from index from onwards by one full step: modules, ageing and deaths,
// movement, sub-emitters, then collisions.
void ParticleSystem::SimulateParticles(ParticleSystem& system, ParticleSystemParticles& particles, size_t from, float h)
{
    const ParticleSystemReadOnlyState& settings = system.m_ReadOnlyState;
    ParticleSystemState& state = system.m_State;
    PreSimulate(system, particles, from, particles.GetParticleCount(), h);
    const bool deathEmitters = !state.subEmitters[kSubEmitterDeath].empty();
    // With death emitters, ageing and testing happen particle by particle, so that each death is
    // handled while its data is in place. A particle moved in from the end has not aged yet, so
    // staying on the slot ages it just once.
    if (deathEmitters)
        for (size_t i = from; i < particles.GetParticleCount();)
        {
            particles.lifetime[i] -= h;
            if (!(particles.lifetime[i] < 0.0f))
                ++i;
            else
                KillParticleWithDeathEmitters(settings, state, particles, i);
        }
    else if (from < particles.GetParticleCount())
    {
        // Every particle ages once, then the dead go: the last particle moved into a dead one's
        // slot has aged already, as it would when visited there.
        if (SubtractFromEach(&particles.lifetime[from], particles.GetParticleCount() - from, h))
            for (size_t i = from; i < particles.GetParticleCount();)
                if (!(particles.lifetime[i] < 0.0f))
                    ++i;
                else
                    particles.RemoveParticle(i);
    }
    // Read after the deaths, so the dead are neither moved nor rotated. The check below also
    // avoids taking the address of an element of an empty range.
    const size_t count = particles.GetParticleCount();
    if (from < count)
        MoveEachVector(&particles.position[from], &particles.velocity[from], &particles.animatedVelocity[from], count - from, h);
    if (particles.UsesRotationalSpeed())
        for (size_t i = from; i < count; ++i)
            particles.rotation[i] += particles.rotationalSpeed[i] * h;
    if (system.m_SubModule.GetEnabled())
        SubModule::Update(settings, state, particles, from, count, h);
    // Collisions come last because they need the positions reached in this step.
    if (system.m_CollisionModule.GetEnabled())
        system.m_CollisionModule.Update(settings, state, particles, from, h);
}

// Rebuilds the whole live set from the emission records. Each particle's place follows from its
// birth values and its age, so the work does not grow with the number of sub-steps taken.
void ParticleSystem::UpdateProcedural(ParticleSystem& system)
{
    ParticleSystemState& state = system.m_State;
    ParticleSystemParticles& particles = system.m_Particles;
    const float length = system.m_ReadOnlyState.lengthInSec;
    InitialModule& initial = system.m_InitialModule;
    particles.SetParticleCount(0);
    const Matrix4x4f& m = EmitMatrix(system.m_ReadOnlyState, state);
    const Vector3f g = initial.GetGravity(system.m_ReadOnlyState, state);
    for (size_t r = 0; r < state.emitReplay.size();)
    {
        const ParticleEmissionRecord record = state.emitReplay[r];
        const size_t first = particles.GetParticleCount();
        initial.StartProcedural(particles, record, m, length);
        if (system.m_ShapeModule.GetEnabled())
            system.m_ShapeModule.EmitShape(particles, m, state.emitterScale, first);
        const size_t count = particles.GetParticleCount();
        for (size_t i = first; i < count; ++i)
        {
            const size_t k = i - first;
            const float speed = EvaluateMinMaxCurve(initial.GetSpeedCurve(), record.time / length,
                                                    ParticleStreamValue(particles.randomSeed[i], kParticleStreamStartSpeed));
            particles.velocity[i] *= speed;
            // The age is the record's own age plus the particle's place in the spread of births;
            // particles beyond the continuous ones, such as bursts, share the record's age.
            const float a = record.age + (k < size_t(std::max(0, record.continuousCount)) ? (float(k) + record.accumulator) * record.spacing : 0.0f);
            // Constant acceleration in closed form: a start speed of 2 upwards, gravity of -10 and
            // an age of 3 give a height of 6 - 45 = -39 and a velocity of -28. The position must
            // be computed first, while the velocity is still the one at birth.
            particles.position[i] += particles.velocity[i] * a + g * (a * a * 0.5f);
            particles.velocity[i] += g * a;
        }
        if (count == first)
        {
            // Every particle of the record is dead: the last record moves into its slot.
            state.emitReplay[r] = state.emitReplay.back();
            // Since r does not advance, the record moved into the slot is rebuilt next. Dropping
            // finished records keeps the list short and frees room under the limit in
            // RecordEmission.
            state.emitReplay.pop_back();
        }
        else
            ++r;
    }
    // These three modules can change the motion and still allow the procedural path, so they have
    // analytic forms; ComputeSupportsProcedural turns away the others that would affect it.
    if (system.m_RotationModule.GetEnabled())
        system.m_RotationModule.UpdateProcedural(particles);
    if (system.m_VelocityModule.GetEnabled())
        system.m_VelocityModule.ApplyProcedural(system.m_ReadOnlyState, state, particles);
    if (system.m_ForceModule.GetEnabled())
        system.m_ForceModule.ApplyProcedural(system.m_ReadOnlyState, state, particles);
}

// Stepped systems get a tight box around their actual particles, procedural ones a box derived
// from the curves' extremes. Both are then widened by a margin for the particles' size.
void ParticleSystem::UpdateBounds(ParticleSystem& system, const ParticleSystemParticles& particles, ParticleSystemState& state)
{
    const size_t count = particles.GetParticleCount();
    if (count == 0)
    {
        // With no particles, the box is a point at the origin.
        state.minMaxAABB = MinMaxAABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
        return;
    }
    MinMaxAABB box;
    InitialModule& initial = system.m_InitialModule;
    if (!system.SupportsProcedural())
    {
        for (size_t i = 0; i < count; ++i)
            box.Encapsulate(particles.position[i]);
        const ParticleSystemRenderer* renderer = RendererOf(system);
        if (renderer != nullptr && renderer->GetDrawnRenderMode() == kParticleRenderStretched)
        {
            // The stretched tails reach back along the velocity.
            for (size_t i = 0; i < count; ++i)
            {
                const float speedSquared = SqrMagnitude(particles.velocity[i] + particles.animatedVelocity[i]);
                // Skips particles that hardly move and keeps the division finite. With a velocity
                // scale of 0, a length scale of 2, a size of 0.5 and a speed of 4, the tail is 4 x
                // (2 x 0.5 / 4) = 1 unit long.
                if (speedSquared > 1e-5f)
                    box.Encapsulate(particles.position[i] -
                                    particles.velocity[i] * (renderer->GetVelocityScale() +
                                                             renderer->GetLengthScale() * particles.size[i] / std::sqrt(speedSquared)));
            }
        }
    }
    else
    {
        // Conservative, in the emitter's local space: every particle that could be alive.
        const float life = MinMaxCurveMaximum(initial.GetLifeTimeCurve());
        float s0, s1;
        // Both ends of the range count, since a negative start speed sends particles backwards
        // along the local z axis.
        MinMaxCurveValueRange(initial.GetSpeedCurve(), s0, s1);
        box = MinMaxAABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
        box.Encapsulate(Vector3f(0.0f, 0.0f, 1.0f) * (s0 * life));
        box.Encapsulate(Vector3f(0.0f, 0.0f, 1.0f) * (s1 * life));
        if (system.m_ShapeModule.GetEnabled())
            system.m_ShapeModule.ShapeBounds(box, state.emitterScale, s0 * life, s1 * life);
        // The furthest gravity can carry a particle within its life. With a life of 2 and gravity
        // of -10 on y this is -20, which lowers the minimum by 20 and leaves the maximum alone,
        // because each side grows only in its own direction.
        const Vector3f u = initial.GetGravity(system.m_ReadOnlyState, state) * (life * life * 0.5f);
        box.m_Min += Min(u, Vector3f(0.0f, 0.0f, 0.0f));
        box.m_Max += Max(u, Vector3f(0.0f, 0.0f, 0.0f));
        // A disabled module supplies an empty box, which the loop skips; adding its corners would
        // spoil the result.
        for (const MinMaxAABB& extension :
             {system.m_VelocityModule.GetEnabled() ? system.m_VelocityModule.BoundsContribution(state.localToWorld, life) : MinMaxAABB(),
              system.m_ForceModule.GetEnabled() ? system.m_ForceModule.BoundsContribution(state.localToWorld, life) : MinMaxAABB()})
            if (!extension.IsEmpty())
            {
                box.m_Min += extension.m_Min;
                box.m_Max += extension.m_Max;
            }
    }
    // Multiplying the maxima of the curves may overestimate the size, as they need not occur
    // together, but it does not cut off a particle that the curves describe.
    float margin = MinMaxCurveMaximum(initial.GetSizeCurve()) * kBoundsSizeFactor;
    if (system.m_SizeModule.GetEnabled())
        margin *= MinMaxCurveMaximum(system.m_SizeModule.GetCurve());
    if (system.m_SizeBySpeedModule.GetEnabled())
        margin *= MinMaxCurveMaximum(system.m_SizeBySpeedModule.GetCurve());
    // Covers particles given by script, whose sizes the curves do not limit.
    margin = std::max(margin, state.maxSize);
    const Vector3f m(margin, margin, margin);
    box.m_Min -= m;
    box.m_Max += m;
    state.minMaxAABB = box;
}

// Works out how little must be simulated to show the system at time t, and sets the clock and the
// emission accumulator to the start of that span. It returns false when a run without looping is
// over and its last particle has died.
bool ParticleSystem::PlanSimulation(ParticleSystem& system, float& span, float t)
{
    const ParticleSystemReadOnlyState& settings = system.m_ReadOnlyState;
    ParticleSystemState& state = system.m_State;
    const float h = FixedDeltaTime();
    const float length = settings.lengthInSec;
    const float longest = LongestLifeThroughSubEmitters(system);
    if (!settings.looping && longest + length < t)
        return false;
    // Particles born earlier than the longest life before t are gone by then. For t of 20, a
    // longest life of 3 and no remainder, 3 seconds are simulated starting from 17.
    span = longest + std::fmod(t, h);
    float s = t - span;
    float skipped, sign = 1.0f;
    if (!settings.prewarm)
    {
        // Without prewarming, nothing exists before time 0, so the span cannot be longer than t.
        span = std::min(t, span);
        s = std::max(0.0f, s);
        skipped = s;
    }
    else
    {
        // With prewarming the start may lie before time 0. For t of 0, a life of 3 and a length of
        // 5, s is -3 and wraps to 2, so 3 seconds of simulation end on the loop boundary. The loop
        // relies on a length above zero.
        skipped = std::fabs(s);
        sign = s >= 0.0f ? 1.0f : -1.0f;
        while (s < 0.0f)
            s += length;
    }
    state.time = std::fmod(s, length);
    // The emission phase of the skipped part: the accumulator the rate leaves there.
    float interval = 0.0f, accumulator = 0.0f;
    int continuous = 0;
    // The returned counts are ignored, since only the accumulator left behind matters: it lets the
    // simulated span pick up the emission rhythm in the middle.
    for (float u = s; u + kPlanEpsilon < s + skipped; u += h)
        system.m_EmissionModule.CalculateEmission(length, interval, accumulator, std::fmod(u, length), std::fmod(u + h, length), h,
                                                  Vector3f(0.0f, 0.0f, 0.0f), continuous);
    // For a start before time 0 the phase is mirrored, so an accumulator of 0.3 becomes 0.7.
    if (sign < 0.0f)
        accumulator = 1.0f - accumulator;
    state.emissionAccumulator = accumulator + kPlanEpsilon;
    return true;
}

// Writes the colours and sizes for drawing into the caller's arrays, which must reach up to end.
// The modules work on those copies, so the simulated particles keep their base values, and the
// by-speed modules act on the results of the lifetime ones.
void ParticleSystem::EvaluateRenderData(const ParticleSystemParticles& particles, ParticleDrawValues& out, size_t first, size_t end)
{
    for (size_t i = first; i < end; ++i)
    {
        out.color[i] = particles.color[i];
        out.size[i] = particles.size[i];
    }
    if (m_ColorModule.GetEnabled())
        m_ColorModule.Update(particles, out.color.data(), first, end);
    if (m_ColorBySpeedModule.GetEnabled())
        m_ColorBySpeedModule.Update(particles, out.color.data(), first, end);
    if (m_SizeModule.GetEnabled())
        m_SizeModule.Update(particles, out.size.data(), first, end);
    if (m_SizeBySpeedModule.GetEnabled())
        m_SizeBySpeedModule.Update(particles, out.size.data(), first, end);
    // The sheet index array appears with the first system that uses a sheet and is shared from
    // then on. Systems without a sheet must therefore write 0 into their own range once it exists,
    // or they would show leftover frames.
    if (m_UVModule.GetEnabled())
    {
        if (!out.hasSheetIndex)
        {
            // The entries below first are those of earlier draws of other systems: the first frame.
            out.hasSheetIndex = true;
            out.sheetIndex.resize_initialized(out.color.size(), 0.0f);
        }
        m_UVModule.Update(particles, out.sheetIndex.data(), first, end);
    }
    else if (out.hasSheetIndex)
        for (size_t i = first; i < end; ++i)
            out.sheetIndex[i] = 0.0f;
}

void ParticleSystem::GetNumTiles(int& x, int& y) const
{
    // Without a sheet the texture is one single tile, so callers can divide by the counts.
    x = y = 1;
    if (m_UVModule.GetEnabled())
        m_UVModule.GetNumTiles(x, y);
}

namespace
{
// The shape's mesh changed: its tables are rebuilt, with the jobs that read them finished.
void OnShapeMeshModified(Object* receiver, int, MessageData&)
{
    ParticleSystemSyncJobs();
    static_cast<ParticleSystem*>(receiver)->GetShapeModule().BuildMeshTables();
}

// The shape lets go of the deleted mesh only after the jobs that may still read from it are
// finished.
void OnShapeMeshDeleted(Object* receiver, int, MessageData&)
{
    ParticleSystemSyncJobs();
    static_cast<ParticleSystem*>(receiver)->GetShapeModule().DropMesh();
}

// Subscribes the class to changes and deletion of meshes, so the shape module's tables do not
// outlive the mesh data they were built from.
void RegisterParticleSystemMessages()
{
    RegisterMessageHandler(ParticleSystem::kClassID, kOnDidModifyMeshDelete, &OnShapeMeshDeleted, kMessageParamNone);
    RegisterMessageHandler(ParticleSystem::kClassID, kOnDidModifyMesh, &OnShapeMeshModified, kMessageParamNone);
}
} // namespace

// Hands over the class registration and the message setup as callbacks instead of running them
// here.
void RegisterParticleSystemClassID()
{
    RegisterClassCallbacks(ParticleSystem::kClassID, [] { RegisterEngineClass<ParticleSystem>(); }, RegisterParticleSystemMessages, nullptr,
                           nullptr);
}
