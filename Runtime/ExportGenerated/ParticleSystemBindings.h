/*
 * Declares the free functions behind the scripts' particle system and its renderer, with the
 * managed object passed first wherever a member acts on an instance. Numbers, flags and modes
 * cross by value, the color and the single particle record cross by pointer, and arrays, meshes
 * and game objects cross as Mono references. The playback, property and particle array calls are
 * tied together just by the self they are given, since no handle or context is passed between
 * them.
 */
#pragma once

#include "Runtime/Math/Color.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// An incomplete type is enough here because the header just passes a pointer to it; code that
// reads a particle's fields needs the full definition.
struct ParticleRecord;

// The native side of VezerEngine.ParticleSystem and VezerEngine.ParticleSystemRenderer. A system's
// binding converts its receiver with the throwing conversion and then waits for the frame's
// particle jobs; the renderer's do not wait. Main thread.
float ParticleSystem_get_startDelay(MonoObject* self);
void ParticleSystem_set_startDelay(MonoObject* self, float value);
// Flags cross as ManagedBoolean and not as bool, so their width is set by the scripting types and
// not by the C++ compiler.
ManagedBoolean ParticleSystem_get_isPlaying(MonoObject* self);
ManagedBoolean ParticleSystem_get_isStopped(MonoObject* self);
ManagedBoolean ParticleSystem_get_isPaused(MonoObject* self);
ManagedBoolean ParticleSystem_get_loop(MonoObject* self);
void ParticleSystem_set_loop(MonoObject* self, ManagedBoolean value);
ManagedBoolean ParticleSystem_get_playOnAwake(MonoObject* self);
void ParticleSystem_set_playOnAwake(MonoObject* self, ManagedBoolean value);
float ParticleSystem_get_time(MonoObject* self);
void ParticleSystem_set_time(MonoObject* self, float value);
float ParticleSystem_get_duration(MonoObject* self);
float ParticleSystem_get_playbackSpeed(MonoObject* self);
void ParticleSystem_set_playbackSpeed(MonoObject* self, float value);
int ParticleSystem_get_particleCount(MonoObject* self);
ManagedBoolean ParticleSystem_get_enableEmission(MonoObject* self);
void ParticleSystem_set_enableEmission(MonoObject* self, ManagedBoolean value);
float ParticleSystem_get_emissionRate(MonoObject* self);
void ParticleSystem_set_emissionRate(MonoObject* self, float value);
float ParticleSystem_get_startSpeed(MonoObject* self);
void ParticleSystem_set_startSpeed(MonoObject* self, float value);
float ParticleSystem_get_startSize(MonoObject* self);
void ParticleSystem_set_startSize(MonoObject* self, float value);
float ParticleSystem_get_startRotation(MonoObject* self);
void ParticleSystem_set_startRotation(MonoObject* self, float value);
float ParticleSystem_get_startLifetime(MonoObject* self);
void ParticleSystem_set_startLifetime(MonoObject* self, float value);
float ParticleSystem_get_gravityModifier(MonoObject* self);
void ParticleSystem_set_gravityModifier(MonoObject* self, float value);
int ParticleSystem_get_simulationSpace(MonoObject* self);
void ParticleSystem_set_simulationSpace(MonoObject* self, int value);
// Unsigned in both accessors, so a seed of 0xFFFFFFFF crosses as 4294967295 and not as -1.
uint32_t ParticleSystem_get_randomSeed(MonoObject* self);
void ParticleSystem_set_randomSeed(MonoObject* self, uint32_t value);
// The color is written through value and not returned, so the caller supplies the storage; the
// setter's const pointer marks its color as input.
void ParticleSystem_INTERNAL_get_startColor(MonoObject* self, ColorRGBAf* value);
void ParticleSystem_INTERNAL_set_startColor(MonoObject* self, const ColorRGBAf* value);
// The size travels beside the array, so a caller can name a count that differs from the array's
// length. GetParticles has no such argument and has just the array itself to go by.
void ParticleSystem_SetParticles(MonoObject* self, MonoArray* particles, int size);
int ParticleSystem_GetParticles(MonoObject* self, MonoArray* particles);
int ParticleSystem_get_safeCollisionEventSize(MonoObject* self);
int ParticleSystem_GetCollisionEvents(MonoObject* self, MonoObject* gameObject, MonoArray* events);
// Takes an instance ID and no receiver, so the receiver conversion described above does not apply.
MonoObject* ParticleSystem_InstanceIDToCollider(int instanceID);
void ParticleSystem_Internal_Simulate(MonoObject* self, float t, ManagedBoolean restart);
void ParticleSystem_Internal_Play(MonoObject* self);
void ParticleSystem_Internal_Stop(MonoObject* self);
void ParticleSystem_Internal_Pause(MonoObject* self);
void ParticleSystem_Internal_Clear(MonoObject* self);
ManagedBoolean ParticleSystem_Internal_IsAlive(MonoObject* self);
void ParticleSystem_INTERNAL_CALL_Emit(MonoObject* self, int count);
// Takes one whole particle by const pointer, where INTERNAL_CALL_Emit takes just a count.
void ParticleSystem_Internal_Emit(MonoObject* self, const ParticleRecord* particle);

// The mode is a plain int, so the type alone does not limit which values can arrive.
int ParticleSystemRenderer_get_renderMode(MonoObject* self);
void ParticleSystemRenderer_set_renderMode(MonoObject* self, int value);
float ParticleSystemRenderer_get_lengthScale(MonoObject* self);
void ParticleSystemRenderer_set_lengthScale(MonoObject* self, float value);
float ParticleSystemRenderer_get_velocityScale(MonoObject* self);
void ParticleSystemRenderer_set_velocityScale(MonoObject* self, float value);
float ParticleSystemRenderer_get_cameraVelocityScale(MonoObject* self);
void ParticleSystemRenderer_set_cameraVelocityScale(MonoObject* self, float value);
float ParticleSystemRenderer_get_maxParticleSize(MonoObject* self);
void ParticleSystemRenderer_set_maxParticleSize(MonoObject* self, float value);
// The mesh crosses as its managed wrapper in both directions, never as a native pointer.
MonoObject* ParticleSystemRenderer_get_mesh(MonoObject* self);
void ParticleSystemRenderer_set_mesh(MonoObject* self, MonoObject* value);
