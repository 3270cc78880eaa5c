/*
 * Turns events in a parent's particles into emissions of other systems. Births are polled by
 * Update over each step, deaths come through KillParticleWithDeathEmitters, and both go through
 * TriggerSubEmitter, which works out the count and builds one command. That command is either run
 * at once or queued in the state, depending on recordSubEmits. The records in state.subEmitters
 * supply the timing and emission settings, and birth emission keeps a running accumulator per
 * record and particle.
 */
#include "Runtime/Particles/ParticleSystem/SubModule.h"

#include <algorithm>

#include "Runtime/Particles/ParticleSystem/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemState.h"
#include "Runtime/Serialize/SerializeUtility.h"

template<class TransferFunction>
void SubModule::Transfer(TransferFunction& transfer)
{
    // The order is the slot layout: the two slots of a kind sit side by side, which GetEmitters
    // relies on.
    static const char* const kNames[kSubEmitters] = {"subEmitterBirth",     "subEmitterBirth1", "subEmitterCollision",
                                                     "subEmitterCollision1", "subEmitterDeath",  "subEmitterDeath1"};
    TransferBase(transfer);
    for (int i = 0; i < kSubEmitters; ++i)
        transfer.Transfer(m_SubEmitters[i], kNames[i]);
}

template void SubModule::Transfer(BinaryWriteTransfer& transfer);
template void SubModule::Transfer(BinaryReadTransfer& transfer);
template void SubModule::Transfer(PPtrRemapTransfer& transfer);
template void SubModule::Transfer(TypeTreeTransfer& transfer);

namespace
{
// The emission window of a collision or a death: what the sub-emitter emits in its first 0.1 ms.
constexpr float kEventWindow = 0.0001f;

// Sub-emitters are fed in world space, so a system simulated in its transform's space is converted
// here. The velocity goes through MultiplyVector3 so that the translation doesn't enter it.
void ParticleWorldMotion(const ParticleSystemReadOnlyState& settings, const ParticleSystemState& state, const ParticleSystemParticles& particles,
                         size_t index, Vector3f& position, Vector3f& velocity)
{
    position = particles.position[index];
    velocity = particles.velocity[index] + particles.animatedVelocity[index];
    if (settings.moveWithTransform)
    {
        position = state.localToWorld.MultiplyPoint3(position);
        velocity = state.localToWorld.MultiplyVector3(velocity);
    }
}
} // namespace

int SubModule::GetEmitters(int kind, ParticleSystem* out[2]) const
{
    int count = 0;
    if (kind < 0 || kind >= kSubEmitterKinds)
        return 0;
    // Kind 2 covers slots 4 and 5. Results are packed: if only slot 5 resolves, it is returned as
    // out[0].
    for (int slot = 2 * kind; slot < 2 * kind + 2; ++slot)
        if (ParticleSystem* system = m_SubEmitters[slot])
            out[count++] = system;
    return count;
}

void SubModule::Update(const ParticleSystemReadOnlyState& settings, ParticleSystemState& state, ParticleSystemParticles& particles,
                       size_t first, size_t end, float dt)
{
    std::vector<ParticleSubEmitterRecord>& births = state.subEmitters[kSubEmitterBirth];
    // Each record needs its own accumulator array, so records beyond the allocated arrays are
    // skipped.
    for (size_t i = 0; i < births.size() && int(i) < particles.GetNumEmitAccumulators(); ++i)
    {
        ParticleSubEmitterRecord& record = births[i];
        for (size_t k = first; k < end; ++k)
        {
            // The sub-emitter's time at the start of the step: with startLifetime 5, lifetime 3.9,
            // dt 0.1 and a delay of 0.4 it is 1.0 - 0.4 = 0.6. The clamp makes a particle born
            // within the step start at age 0.
            const float a = std::max(particles.startLifetime[k] - particles.lifetime[k] - dt, 0.0f) - record.startDelay;
            if (!(a >= 0.0f && a < record.duration))
                continue;
            float interval = 0.0f;
            float accumulator = particles.emitAccumulator[i][k];
            TriggerSubEmitter(interval, accumulator, record, settings, state, particles, kSubEmitterBirth, int(i), k, a, dt, record.duration);
            // Written back so that the next step carries on from this one's remainder.
            particles.emitAccumulator[i][k] = accumulator;
        }
    }
}

void TriggerSubEmitter(float& interval, float& accumulator, ParticleSubEmitterRecord& record, const ParticleSystemReadOnlyState& settings,
                       ParticleSystemState& state, const ParticleSystemParticles& particles, int kind, int slot, size_t index, float start,
                       float length, float limit)
{
    Vector3f position, velocity;
    ParticleWorldMotion(settings, state, particles, index, position, velocity);
    int continuous = 0;
    // The window is cut at limit: start 0.95, length 0.1 and limit 1 give an end of 1.0, not 1.05.
    const int n = record.emission.CalculateEmission(limit, interval, accumulator, start, std::min(start + length, limit), length, velocity, continuous);
    if (n == 0)
        return;
    const ParticleSubEmitCommand command{interval, accumulator, position, velocity, kind, slot, n, continuous, length, start, 0.0f};
    // While recording, the sub-emitter isn't touched; the command waits in the list, and once the
    // list is full further ones are dropped.
    if (!state.recordSubEmits)
        ParticleSystem::EmitFromCommand(*record.system, command, true);
    else if (state.subEmitCommands.size() < ParticleSystemState::kMaxSubEmitCommands)
        state.subEmitCommands.push_back(command);
}

void KillParticleWithDeathEmitters(const ParticleSystemReadOnlyState& settings, ParticleSystemState& state, ParticleSystemParticles& particles,
                                   size_t index)
{
    std::vector<ParticleSubEmitterRecord>& deaths = state.subEmitters[kSubEmitterDeath];
    for (size_t slot = 0; slot < deaths.size(); ++slot)
    {
        // A death is a single event, so the pair starts from zero for each sub-emitter and is
        // thrown away afterwards.
        float interval = 0.0f, accumulator = 0.0f;
        TriggerSubEmitter(interval, accumulator, deaths[slot], settings, state, particles, kSubEmitterDeath, int(slot), index, 0.0f,
                          kEventWindow, 1.0f);
    }
    // Must come last, as the triggers read the particle at index. Afterwards index may hold
    // another particle, which a calling loop has to visit before moving on.
    particles.RemoveParticle(index);
}
