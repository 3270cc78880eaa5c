#include "Runtime/ExportGenerated/ParticleSystemBindings.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Math/Color32.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemRenderer.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemUpdate.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"

static_assert(sizeof(ParticleRecord) == 84, "VezerEngine.ParticleSystem.Particle shares the record's layout");
static_assert(kScriptCollisionEventSize == 40, "VezerEngine.ParticleSystem.CollisionEvent is the event's first 10 words");

namespace
{
// The receiver once the frame's particle jobs are done; null (the exception raised) without one.
ParticleSystem* SyncedSystem(MonoObject* self)
{
    ParticleSystem* system = RequireNativeObject<ParticleSystem>(self);
    if (system != nullptr)
        ParticleSystemSyncJobs();
    return system;
}
} // namespace

// A main setting read and stored unchanged.
#define PARTICLE_SETTING(name, type, field)                                                                                                        \
    type ParticleSystem_get_##name(MonoObject* self)                                                                                               \
    {                                                                                                                                              \
        ParticleSystem* system = SyncedSystem(self);                                                                                               \
        return system != nullptr ? type(system->GetReadOnlyState().field) : type();                                                               \
    }                                                                                                                                              \
    void ParticleSystem_set_##name(MonoObject* self, type value)                                                                                   \
    {                                                                                                                                              \
        if (ParticleSystem* system = SyncedSystem(self))                                                                                           \
            system->GetReadOnlyState().field = value;                                                                                              \
    }
PARTICLE_SETTING(startDelay, float, startDelay)
PARTICLE_SETTING(playbackSpeed, float, speed)
PARTICLE_SETTING(randomSeed, uint32_t, randomSeed)
#undef PARTICLE_SETTING

#define PARTICLE_FLAG(name, field)                                                                                                                 \
    ManagedBoolean ParticleSystem_get_##name(MonoObject* self)                                                                                     \
    {                                                                                                                                              \
        ParticleSystem* system = SyncedSystem(self);                                                                                               \
        return system != nullptr && system->GetReadOnlyState().field;                                                                              \
    }                                                                                                                                              \
    void ParticleSystem_set_##name(MonoObject* self, ManagedBoolean value)                                                                         \
    {                                                                                                                                              \
        if (ParticleSystem* system = SyncedSystem(self))                                                                                           \
            system->GetReadOnlyState().field = value != 0;                                                                                         \
    }
PARTICLE_FLAG(loop, looping)
PARTICLE_FLAG(playOnAwake, playOnAwake)
#undef PARTICLE_FLAG

ManagedBoolean ParticleSystem_get_isPlaying(MonoObject* self)
{
    ParticleSystem* system = SyncedSystem(self);
    return system != nullptr && system->IsPlaying();
}

ManagedBoolean ParticleSystem_get_isStopped(MonoObject* self)
{
    ParticleSystem* system = SyncedSystem(self);
    return system != nullptr && system->IsStopped();
}

ManagedBoolean ParticleSystem_get_isPaused(MonoObject* self)
{
    ParticleSystem* system = SyncedSystem(self);
    return system != nullptr && system->IsPaused();
}

float ParticleSystem_get_time(MonoObject* self)
{
    ParticleSystem* system = SyncedSystem(self);
    return system != nullptr ? system->GetState().time : 0.0f;
}

void ParticleSystem_set_time(MonoObject* self, float value)
{
    if (ParticleSystem* system = SyncedSystem(self))
        system->GetState().time = value;
}

float ParticleSystem_get_duration(MonoObject* self)
{
    ParticleSystem* system = SyncedSystem(self);
    return system != nullptr ? system->GetReadOnlyState().lengthInSec : 0.0f;
}

int ParticleSystem_get_particleCount(MonoObject* self)
{
    ParticleSystem* system = SyncedSystem(self);
    return system != nullptr ? int(system->GetParticleCount()) : 0;
}

ManagedBoolean ParticleSystem_get_enableEmission(MonoObject* self)
{
    ParticleSystem* system = SyncedSystem(self);
    return system != nullptr && system->GetEmissionModule().GetEnabled();
}

void ParticleSystem_set_enableEmission(MonoObject* self, ManagedBoolean value)
{
    if (ParticleSystem* system = SyncedSystem(self))
    {
        system->GetEmissionModule().SetEnabled(value != 0);
        system->GetState().invalidateProcedural = true;
    }
}

// A start value's scalar: stored, its fast curves rebuilt, and for the values the analytic rebuild
// depends on the procedural mode forbidden until the next run.
#define PARTICLE_SCALAR(name, curve, invalidates)                                                                                                  \
    float ParticleSystem_get_##name(MonoObject* self)                                                                                              \
    {                                                                                                                                              \
        ParticleSystem* system = SyncedSystem(self);                                                                                               \
        return system != nullptr ? system->curve.GetScalar() : 0.0f;                                                                               \
    }                                                                                                                                              \
    void ParticleSystem_set_##name(MonoObject* self, float value)                                                                                  \
    {                                                                                                                                              \
        ParticleSystem* system = SyncedSystem(self);                                                                                               \
        if (system == nullptr)                                                                                                                     \
            return;                                                                                                                                \
        if (invalidates)                                                                                                                           \
            system->GetState().invalidateProcedural = true;                                                                                        \
        system->curve.SetScalar(value);                                                                                                            \
        RebuildMinMaxCurve(system->curve);                                                                                                         \
    }
PARTICLE_SCALAR(emissionRate, GetEmissionModule().GetRate(), true)
PARTICLE_SCALAR(startSpeed, GetInitialModule().GetSpeedCurve(), true)
PARTICLE_SCALAR(startLifetime, GetInitialModule().GetLifeTimeCurve(), true)
PARTICLE_SCALAR(startSize, GetInitialModule().GetSizeCurve(), false)
PARTICLE_SCALAR(startRotation, GetInitialModule().GetRotationCurve(), false)
#undef PARTICLE_SCALAR

float ParticleSystem_get_gravityModifier(MonoObject* self)
{
    ParticleSystem* system = SyncedSystem(self);
    return system != nullptr ? system->GetInitialModule().GetGravityModifier() : 0.0f;
}

void ParticleSystem_set_gravityModifier(MonoObject* self, float value)
{
    if (ParticleSystem* system = SyncedSystem(self))
    {
        system->GetState().invalidateProcedural = true;
        system->GetInitialModule().SetGravityModifier(value);
    }
}

int ParticleSystem_get_simulationSpace(MonoObject* self)
{
    ParticleSystem* system = SyncedSystem(self);
    return system != nullptr && !system->GetReadOnlyState().moveWithTransform ? 1 : 0;
}

void ParticleSystem_set_simulationSpace(MonoObject* self, int value)
{
    if (ParticleSystem* system = SyncedSystem(self))
        system->GetReadOnlyState().moveWithTransform = value == 0;
}

void ParticleSystem_INTERNAL_get_startColor(MonoObject* self, ColorRGBAf* value)
{
    *value = ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f);
    if (ParticleSystem* system = SyncedSystem(self))
        *value = ColorRGBA32ToColorRGBAf(system->GetInitialModule().GetColor().maxColor);
}

void ParticleSystem_INTERNAL_set_startColor(MonoObject* self, const ColorRGBAf* value)
{
    if (ParticleSystem* system = SyncedSystem(self))
        system->GetInitialModule().GetColor().maxColor = ColorRGBAfToColorRGBA32(*value);
}

void ParticleSystem_SetParticles(MonoObject* self, MonoArray* particles, int size)
{
    ParticleSystem* system = SyncedSystem(self);
    if (system == nullptr)
        return;
    const int length = ManagedArrayLengthOrZero(particles);
    const int n = size < 0 || size > length ? length : size;
    system->SetParticles(n > 0 ? ManagedArrayElement<ParticleRecord>(particles, 0) : nullptr, size_t(n));
}

// The two collision-event reads see only the last completed frame's events, so they do not wait.
int ParticleSystem_get_safeCollisionEventSize(MonoObject* self)
{
    ParticleSystem* system = RequireNativeObject<ParticleSystem>(self);
    return system != nullptr ? int(system->GetState().collisionEvents.GetFinishedCount()) : 0;
}

int ParticleSystem_GetCollisionEvents(MonoObject* self, MonoObject* gameObject, MonoArray* events)
{
    ParticleSystem* system = RequireNativeObject<ParticleSystem>(self);
    GameObject* target = system != nullptr ? RequireNativeObject<GameObject>(gameObject) : nullptr;
    if (target == nullptr)
        return 0;
    const int length = ManagedArrayLengthOrZero(events);
    if (length == 0)
        return 0;
    std::vector<ParticleCollisionEvent> found(static_cast<size_t>(length));
    const size_t n = system->GetState().collisionEvents.GetEvents(target->GetInstanceID(), found.data(), found.size());
    // Scripts get the first 10 words of each event.
    for (size_t i = 0; i < n; ++i)
        std::memcpy(ManagedArrayElement<uint8_t>(events, 0) + i * kScriptCollisionEventSize, &found[i], kScriptCollisionEventSize);
    return int(n);
}

// Only an object derived from the collider class gets its wrapper.
MonoObject* ParticleSystem_InstanceIDToCollider(int instanceID)
{
    if (instanceID == 0)
        return nullptr;
    Object* object = FindObjectByInstanceID(instanceID);
    if (object == nullptr)
        object = LoadObjectByInstanceID(instanceID);
    return object != nullptr && object->IsDerivedFrom(kClassCollider) ? ObjectToManagedWrapper(object) : nullptr;
}

int ParticleSystem_GetParticles(MonoObject* self, MonoArray* particles)
{
    ParticleSystem* system = SyncedSystem(self);
    if (system == nullptr)
        return 0;
    const int n = std::min(ManagedArrayLengthOrZero(particles), int(system->GetParticleCount()));
    if (n > 0)
        system->GetParticles(ManagedArrayElement<ParticleRecord>(particles, 0), size_t(n));
    return n;
}

void ParticleSystem_Internal_Simulate(MonoObject* self, float t, ManagedBoolean restart)
{
    if (ParticleSystem* system = SyncedSystem(self))
        system->Simulate(t, restart != 0);
}

void ParticleSystem_Internal_Play(MonoObject* self)
{
    if (ParticleSystem* system = SyncedSystem(self))
        system->Play(true);
}

void ParticleSystem_Internal_Stop(MonoObject* self)
{
    if (ParticleSystem* system = SyncedSystem(self))
        system->Stop();
}

void ParticleSystem_Internal_Pause(MonoObject* self)
{
    if (ParticleSystem* system = SyncedSystem(self))
        system->Pause();
}

void ParticleSystem_Internal_Clear(MonoObject* self)
{
    if (ParticleSystem* system = SyncedSystem(self))
        system->Clear(true);
}

ManagedBoolean ParticleSystem_Internal_IsAlive(MonoObject* self)
{
    ParticleSystem* system = SyncedSystem(self);
    return system != nullptr && system->IsAlive();
}

void ParticleSystem_INTERNAL_CALL_Emit(MonoObject* self, int count)
{
    if (ParticleSystem* system = SyncedSystem(self))
        system->Emit(count);
}

void ParticleSystem_Internal_Emit(MonoObject* self, const ParticleRecord* particle)
{
    if (ParticleSystem* system = SyncedSystem(self))
        system->EmitParticle(*particle);
}

// A renderer field read and written directly, without checks and without waiting.
#define RENDERER_FIELD(name, type, getter, setter)                                                                                                 \
    type ParticleSystemRenderer_get_##name(MonoObject* self)                                                                                       \
    {                                                                                                                                              \
        ParticleSystemRenderer* renderer = RequireNativeObject<ParticleSystemRenderer>(self);                                                      \
        return renderer != nullptr ? type(renderer->getter()) : type();                                                                            \
    }                                                                                                                                              \
    void ParticleSystemRenderer_set_##name(MonoObject* self, type value)                                                                           \
    {                                                                                                                                              \
        if (ParticleSystemRenderer* renderer = RequireNativeObject<ParticleSystemRenderer>(self))                                                  \
            renderer->setter(value);                                                                                                               \
    }
RENDERER_FIELD(renderMode, int, GetRenderMode, SetRenderMode)
RENDERER_FIELD(lengthScale, float, GetLengthScale, SetLengthScale)
RENDERER_FIELD(velocityScale, float, GetVelocityScale, SetVelocityScale)
RENDERER_FIELD(cameraVelocityScale, float, GetCameraVelocityScale, SetCameraVelocityScale)
RENDERER_FIELD(maxParticleSize, float, GetMaxParticleSize, SetMaxParticleSize)
#undef RENDERER_FIELD

MonoObject* ParticleSystemRenderer_get_mesh(MonoObject* self)
{
    ParticleSystemRenderer* renderer = RequireNativeObject<ParticleSystemRenderer>(self);
    if (renderer == nullptr)
        return nullptr;
    return ObjectToManagedWrapper(static_cast<Mesh*>(renderer->GetMeshSlot(0)));
}

void ParticleSystemRenderer_set_mesh(MonoObject* self, MonoObject* value)
{
    if (ParticleSystemRenderer* renderer = RequireNativeObject<ParticleSystemRenderer>(self))
    {
        PPtr<Mesh> mesh;
        mesh.SetInstanceID(ManagedWrapperInstanceID(value));
        renderer->SetMeshSlot(0, mesh);
        renderer->SetMesh();
    }
}

namespace
{
#define PARTICLE_CALL(name) {"VezerEngine.ParticleSystem::" #name, VEZER_ICALL(ParticleSystem_##name)}
#define PARTICLE_PROPERTY(name) PARTICLE_CALL(get_##name), PARTICLE_CALL(set_##name)
#define RENDERER_PROPERTY(name)                                                                                                                    \
    {"VezerEngine.ParticleSystemRenderer::get_" #name, VEZER_ICALL(ParticleSystemRenderer_get_##name)},                                          \
        {"VezerEngine.ParticleSystemRenderer::set_" #name, VEZER_ICALL(ParticleSystemRenderer_set_##name)}
const InternalCallEntry kParticleSystemCallEntries[] = {
    PARTICLE_PROPERTY(startDelay),
    PARTICLE_CALL(get_isPlaying),
    PARTICLE_CALL(get_isStopped),
    PARTICLE_CALL(get_isPaused),
    PARTICLE_PROPERTY(loop),
    PARTICLE_PROPERTY(playOnAwake),
    PARTICLE_PROPERTY(time),
    PARTICLE_CALL(get_duration),
    PARTICLE_PROPERTY(playbackSpeed),
    PARTICLE_CALL(get_particleCount),
    PARTICLE_CALL(get_safeCollisionEventSize),
    PARTICLE_CALL(GetCollisionEvents),
    PARTICLE_CALL(InstanceIDToCollider),
    PARTICLE_PROPERTY(enableEmission),
    PARTICLE_PROPERTY(emissionRate),
    PARTICLE_PROPERTY(startSpeed),
    PARTICLE_PROPERTY(startSize),
    PARTICLE_PROPERTY(startRotation),
    PARTICLE_PROPERTY(startLifetime),
    PARTICLE_PROPERTY(gravityModifier),
    PARTICLE_PROPERTY(simulationSpace),
    PARTICLE_PROPERTY(randomSeed),
    PARTICLE_CALL(INTERNAL_get_startColor),
    PARTICLE_CALL(INTERNAL_set_startColor),
    PARTICLE_CALL(SetParticles),
    PARTICLE_CALL(GetParticles),
    PARTICLE_CALL(Internal_Simulate),
    PARTICLE_CALL(Internal_Play),
    PARTICLE_CALL(Internal_Stop),
    PARTICLE_CALL(Internal_Pause),
    PARTICLE_CALL(Internal_Clear),
    PARTICLE_CALL(Internal_IsAlive),
    PARTICLE_CALL(INTERNAL_CALL_Emit),
    PARTICLE_CALL(Internal_Emit),
    // VezerEngine.ParticleSystemRenderer
    RENDERER_PROPERTY(renderMode),
    RENDERER_PROPERTY(lengthScale),
    RENDERER_PROPERTY(velocityScale),
    RENDERER_PROPERTY(cameraVelocityScale),
    RENDERER_PROPERTY(maxParticleSize),
    RENDERER_PROPERTY(mesh),
};
#undef RENDERER_PROPERTY
#undef PARTICLE_PROPERTY
#undef PARTICLE_CALL
} // namespace

const InternalCallTable kParticleSystemInternalCalls = kParticleSystemCallEntries;
