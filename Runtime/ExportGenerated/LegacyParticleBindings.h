#pragma once

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// VezerEngine.InternalEmitParticleArguments, 56 bytes: the arguments of one explicit emission.
struct InternalEmitParticleArguments
{
    Vector3f pos;
    Vector3f velocity;
    float size;
    float energy;
    ColorRGBAf color;
    float rotation;         // degrees
    float angularVelocity;  // degrees per second
};
static_assert(sizeof(InternalEmitParticleArguments) == 56);

// The native side of VezerEngine.ParticleEmitter, ParticleAnimator and ParticleRenderer. Every call
// converts its receiver with the throwing conversion of its class. Main thread.
void ParticleEmitter_Emit3(MonoObject* self, const InternalEmitParticleArguments* arguments);
MonoArray* ParticleEmitter_get_particles(MonoObject* self);
void ParticleEmitter_set_particles(MonoObject* self, MonoArray* particles);
void ParticleAnimator_set_colorAnimation(MonoObject* self, MonoArray* colors);
MonoArray* ParticleAnimator_get_colorAnimation(MonoObject* self);
MonoArray* ParticleRenderer_get_uvTiles(MonoObject* self);
void ParticleRenderer_set_uvTiles(MonoObject* self, MonoArray* tiles);
