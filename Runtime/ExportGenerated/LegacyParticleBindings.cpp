/*
 * Exposes the older particle emitter, animator and renderer to scripts. Macros generate the simple
 * property pairs, hand-written functions cover emission and whole-array properties, and a table at
 * the end binds them all to script names. Each call first converts the script object to its native
 * one; if that yields null, getters return zero, false or null and other calls do nothing. Arrays
 * are copied across the boundary, so a script that edits a returned array must assign it back for
 * the change to take effect.
 */
#include "Runtime/ExportGenerated/LegacyParticleBindings.h"

#include <algorithm>

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Math/Color32.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Particles/ParticleAnimator.h"
#include "Runtime/Particles/ParticleEmitter.h"
#include "Runtime/Particles/ParticleRenderer.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/WellKnownScriptClasses.h"

// A field read and written unchanged; Clamped stores max(0, value).
#define LEGACY_FIELD(klass, name, type, field)                                                                                                     \
    type klass##_get_##name(MonoObject* self)                                                                                                      \
    {                                                                                                                                              \
        klass* object = RequireNativeObject<klass>(self);                                                                                          \
        return object != nullptr ? type(object->field) : type();                                                                                  \
    }                                                                                                                                              \
    void klass##_set_##name(MonoObject* self, type value)                                                                                          \
    {                                                                                                                                              \
        if (klass* object = RequireNativeObject<klass>(self))                                                                                      \
            object->field = value;                                                                                                                 \
    }
// The argument order matters: std::max returns its first argument when the comparison fails, so
// NaN is stored as 0, just as -2 is, while 3 stays 3. Clamping happens on writing only, and a
// minimum is not compared with its maximum, so 5 and 2 can be stored as a minimum and maximum.
#define LEGACY_CLAMPED(klass, name, field)                                                                                                         \
    float klass##_get_##name(MonoObject* self)                                                                                                     \
    {                                                                                                                                              \
        klass* object = RequireNativeObject<klass>(self);                                                                                          \
        return object != nullptr ? object->field : 0.0f;                                                                                          \
    }                                                                                                                                              \
    void klass##_set_##name(MonoObject* self, float value)                                                                                         \
    {                                                                                                                                              \
        if (klass* object = RequireNativeObject<klass>(self))                                                                                      \
            object->field = std::max(0.0f, value);                                                                                                 \
    }
// Script booleans are normalised on the way in, so 2 is stored as true. The getter tests the
// object before the field, which makes a failed lookup read as false without touching the field.
#define LEGACY_FLAG(klass, name, field)                                                                                                            \
    ManagedBoolean klass##_get_##name(MonoObject* self)                                                                                            \
    {                                                                                                                                              \
        klass* object = RequireNativeObject<klass>(self);                                                                                          \
        return object != nullptr && object->field;                                                                                                 \
    }                                                                                                                                              \
    void klass##_set_##name(MonoObject* self, ManagedBoolean value)                                                                                \
    {                                                                                                                                              \
        if (klass* object = RequireNativeObject<klass>(self))                                                                                      \
            object->field = value != 0;                                                                                                            \
    }
// Vectors cross by pointer, hence the INTERNAL_ names, which the table's vector macros rely on.
// After a failed lookup the getter leaves the caller's vector unwritten. Components are stored as
// given, negatives included.
#define LEGACY_VECTOR(klass, name, field)                                                                                                          \
    void klass##_INTERNAL_get_##name(MonoObject* self, Vector3f* value)                                                                            \
    {                                                                                                                                              \
        if (klass* object = RequireNativeObject<klass>(self))                                                                                      \
            *value = object->field;                                                                                                                \
    }                                                                                                                                              \
    void klass##_INTERNAL_set_##name(MonoObject* self, const Vector3f* value)                                                                      \
    {                                                                                                                                              \
        if (klass* object = RequireNativeObject<klass>(self))                                                                                      \
            object->field = *value;                                                                                                                \
    }

// Read through the class's getter, written through its setter.
#define LEGACY_ACCESSOR(klass, name, type, getter, setter)                                                                                        \
    type klass##_get_##name(MonoObject* self)                                                                                                      \
    {                                                                                                                                              \
        klass* object = RequireNativeObject<klass>(self);                                                                                          \
        return object != nullptr ? type(object->getter()) : type();                                                                               \
    }                                                                                                                                              \
    void klass##_set_##name(MonoObject* self, type value)                                                                                          \
    {                                                                                                                                              \
        if (klass* object = RequireNativeObject<klass>(self))                                                                                      \
            object->setter(value);                                                                                                                 \
    }

namespace
{
// --- ParticleEmitter --------------------------------------------------------------------------

LEGACY_CLAMPED(ParticleEmitter, minSize, minSize)
LEGACY_CLAMPED(ParticleEmitter, maxSize, maxSize)
LEGACY_CLAMPED(ParticleEmitter, minEnergy, minEnergy)
LEGACY_CLAMPED(ParticleEmitter, maxEnergy, maxEnergy)
LEGACY_CLAMPED(ParticleEmitter, minEmission, minEmission)
LEGACY_CLAMPED(ParticleEmitter, maxEmission, maxEmission)
LEGACY_CLAMPED(ParticleEmitter, rndAngularVelocity, rndAngularVelocity)
LEGACY_FIELD(ParticleEmitter, emitterVelocityScale, float, emitterVelocityScale)
LEGACY_FIELD(ParticleEmitter, angularVelocity, float, angularVelocity)
LEGACY_FLAG(ParticleEmitter, useWorldSpace, useWorldSpace)
LEGACY_FLAG(ParticleEmitter, rndRotation, rndRotation)
LEGACY_VECTOR(ParticleEmitter, worldVelocity, worldVelocity)
LEGACY_VECTOR(ParticleEmitter, localVelocity, localVelocity)
LEGACY_VECTOR(ParticleEmitter, rndVelocity, rndVelocity)
LEGACY_ACCESSOR(ParticleEmitter, emit, ManagedBoolean, GetEmit, SetEmit)
LEGACY_ACCESSOR(ParticleEmitter, enabled, ManagedBoolean, GetEnabled, SetEnabled)

int ParticleEmitter_get_particleCount(MonoObject* self)
{
    // There is no setter for the count, so this is written by hand rather than through a macro
    // that would create a pair.
    ParticleEmitter* emitter = RequireNativeObject<ParticleEmitter>(self);
    // The native count is narrowed to the script's 32-bit int.
    return emitter != nullptr ? int(emitter->GetParticleCount()) : 0;
}

// The INTERNAL_CALL_ part belongs to the script-side name; the table pastes it together from this
// function's name, so renaming one renames the other.
void ParticleEmitter_INTERNAL_CALL_ClearParticles(MonoObject* self)
{
    if (ParticleEmitter* emitter = RequireNativeObject<ParticleEmitter>(self))
        emitter->ClearParticles();
}

// Emits a number of particles using the emitter's own settings, unlike Emit3, where the script
// describes the one particle itself.
void ParticleEmitter_Emit2(MonoObject* self, int count)
{
    if (ParticleEmitter* emitter = RequireNativeObject<ParticleEmitter>(self))
    {
        // The reset must precede emission, and it also runs when the count turns out to be 0.
        emitter->ResetEmitterPosition();
        // Negative counts become 0 before the cast: size_t(-3) would otherwise be an enormous
        // request.
        emitter->EmitParticles(count > 0 ? size_t(count) : 0, 0.0f);
    }
}

// The time step goes to the emitter as given, with no clamping here.
void ParticleEmitter_Simulate(MonoObject* self, float deltaTime)
{
    if (ParticleEmitter* emitter = RequireNativeObject<ParticleEmitter>(self))
        emitter->Simulate(deltaTime);
}

// --- ParticleAnimator -------------------------------------------------------------------------

LEGACY_FLAG(ParticleAnimator, doesAnimateColor, doesAnimateColor)
LEGACY_FIELD(ParticleAnimator, sizeGrow, float, sizeGrow)
LEGACY_FIELD(ParticleAnimator, damping, float, damping)
LEGACY_VECTOR(ParticleAnimator, worldRotationAxis, worldRotationAxis)
LEGACY_VECTOR(ParticleAnimator, localRotationAxis, localRotationAxis)
LEGACY_VECTOR(ParticleAnimator, rndForce, rndForce)
LEGACY_VECTOR(ParticleAnimator, force, force)
LEGACY_ACCESSOR(ParticleAnimator, autodestruct, ManagedBoolean, GetAutodestruct, SetAutodestruct)


// --- ParticleRenderer -------------------------------------------------------------------------

LEGACY_FIELD(ParticleRenderer, particleRenderMode, int, m_StretchParticles)
LEGACY_FIELD(ParticleRenderer, lengthScale, float, m_LengthScale)
LEGACY_FIELD(ParticleRenderer, velocityScale, float, m_VelocityScale)
LEGACY_FIELD(ParticleRenderer, cameraVelocityScale, float, m_CameraVelocityScale)
LEGACY_FIELD(ParticleRenderer, maxParticleSize, float, m_MaxParticleSize)
LEGACY_ACCESSOR(ParticleRenderer, uvAnimationXTile, int, GetUvAnimationXTile, SetUvAnimationXTile)
LEGACY_ACCESSOR(ParticleRenderer, uvAnimationYTile, int, GetUvAnimationYTile, SetUvAnimationYTile)
LEGACY_ACCESSOR(ParticleRenderer, uvAnimationCycles, float, GetUvAnimationCycles, SetUvAnimationCycles)


MonoClass* WellKnownClass(MonoClass* WellKnownScriptClasses::*member)
{
    // The argument is a pointer to member, so callers name the class they want and the check for a
    // missing manager stays in one place. The class is looked up on each call instead of being
    // kept in a static.
    ScriptingManager* manager = GetScriptingManager();
    // A null result goes on to the array creation in the callers, which test the array they get
    // back before filling it.
    return manager != nullptr ? manager->GetWellKnownClasses().*member : nullptr;
}
} // namespace

#undef LEGACY_ACCESSOR
#undef LEGACY_VECTOR
#undef LEGACY_FLAG
#undef LEGACY_CLAMPED
#undef LEGACY_FIELD

// The particle's values arrive in one structure instead of a long parameter list. It is read only
// once the emitter has been found, and the float colour is converted to the 32-bit form the
// emitter takes.
void ParticleEmitter_Emit3(MonoObject* self, const InternalEmitParticleArguments* arguments)
{
    if (ParticleEmitter* emitter = RequireNativeObject<ParticleEmitter>(self))
        emitter->Emit3(arguments->pos, arguments->velocity, arguments->size, arguments->energy, ColorRGBAfToColorRGBA32(arguments->color),
                       arguments->rotation, arguments->angularVelocity);
}

// Returns a fresh array holding a snapshot of the live particles. Null means that the lookup or
// the allocation failed; an emitter without particles gives an empty array, so scripts can tell
// the two apart.
MonoArray* ParticleEmitter_get_particles(MonoObject* self)
{
    ParticleEmitter* emitter = RequireNativeObject<ParticleEmitter>(self);
    if (emitter == nullptr)
        return nullptr;
    // The count is taken once and used for both the allocation and the copy, so the copy cannot
    // run past the array.
    const int count = int(emitter->GetParticleCount());
    MonoArray* particles = NewManagedArray(WellKnownClass(&WellKnownScriptClasses::particle), count);
    // Element 0 exists only in a non-empty array, so its address is not requested for a count of
    // 0. The emitter writes straight into the managed elements, which requires
    // ManagedLegacyParticle to have the same layout as the script's particle structure.
    if (particles != nullptr && count > 0)
        emitter->GetParticles(ManagedArrayElement<ManagedLegacyParticle>(particles, 0), 0, count);
    return particles;
}

// Replaces the emitter's particles with the array's contents. Null is accepted here, whereas the
// colour and tile setters below raise an exception for it.
void ParticleEmitter_set_particles(MonoObject* self, MonoArray* particles)
{
    ParticleEmitter* emitter = RequireNativeObject<ParticleEmitter>(self);
    if (emitter == nullptr)
        return;
    // A null array counts as empty.
    const int count = ManagedArrayLengthOrZero(particles);
    // An empty or null array is sent as a null pointer with count 0, so no address is taken from
    // an array without elements. With three particles the emitter gets the address of the first
    // and a count of 3.
    emitter->SetParticles(count > 0 ? ManagedArrayElement<ManagedLegacyParticle>(particles, 0) : nullptr, count);
}

// Builds a new array of colour keys on each call. The number of keys is fixed, so unlike the
// particle and tile getters this one has no empty case to consider.
MonoArray* ParticleAnimator_get_colorAnimation(MonoObject* self)
{
    ParticleAnimator* animator = RequireNativeObject<ParticleAnimator>(self);
    if (animator == nullptr)
        return nullptr;
    MonoArray* colors = NewManagedArray(WellKnownClass(&WellKnownScriptClasses::color), ParticleAnimator::kColorKeys);
    // The animator is given no length, so the array must be created with exactly the number of
    // keys it writes.
    if (colors != nullptr)
        animator->GetColorAnimation(ManagedArrayElement<ColorRGBAf>(colors, 0));
    return colors;
}

// The checks run in order: receiver, null array, then length. The animator is changed only after
// all three pass.
void ParticleAnimator_set_colorAnimation(MonoObject* self, MonoArray* colors)
{
    ParticleAnimator* animator = RequireNativeObject<ParticleAnimator>(self);
    if (animator == nullptr)
        return;
    // Null has to be tested before the length, because the length helper reports null as 0 and the
    // script would then get the wrong exception.
    if (colors == nullptr)
        return RaiseNullReferenceException("(null)");
    // The length must match exactly, so both a shorter and a longer array are refused and the old
    // colours stay. The message spells out the number of keys, so it has to be edited along with
    // kColorKeys. Returning here keeps the setter below from running after the exception is
    // raised.
    if (ManagedArrayLengthOrZero(colors) != ParticleAnimator::kColorKeys)
        return RaiseVezerException(" Array needs to contain exactly 5 Colors for colorAnimation.");
    // No count is passed, so this call depends on the length check above to have enough elements
    // to read.
    animator->SetColorAnimation(ManagedArrayElement<ColorRGBAf>(colors, 0));
}

// Copies the renderer's tile rectangles into a new array. A renderer without tiles gives an empty
// array, not null.
MonoArray* ParticleRenderer_get_uvTiles(MonoObject* self)
{
    ParticleRenderer* renderer = RequireNativeObject<ParticleRenderer>(self);
    if (renderer == nullptr)
        return nullptr;
    // This is a reference to the renderer's own list, not a copy, so it must not be used after
    // something changes the tiles.
    const dynamic_array<Rectf>& tiles = renderer->GetUvTiles();
    MonoArray* rects = NewManagedArray(WellKnownClass(&WellKnownScriptClasses::rect), int(tiles.size()));
    // The copy runs only when there is an element 0 to address. The array was sized from the same
    // list, so every tile has a slot. Rectf is copied directly into the managed elements and so
    // must share the layout of the script's rectangle.
    if (rects != nullptr && !tiles.empty())
        std::copy(tiles.begin(), tiles.end(), ManagedArrayElement<Rectf>(rects, 0));
    return rects;
}

// Null and empty differ here: null raises an exception and leaves the tiles alone, while an empty
// array is passed on as a list of no tiles.
void ParticleRenderer_set_uvTiles(MonoObject* self, MonoArray* tiles)
{
    ParticleRenderer* renderer = RequireNativeObject<ParticleRenderer>(self);
    if (renderer == nullptr)
        return;
    if (tiles == nullptr)
        return RaiseNullReferenceException("(null)");
    // Null has already been turned away, so 0 can only mean an empty array.
    const int count = ManagedArrayLengthOrZero(tiles);
    // The length is never negative, so the cast to unsigned keeps its value.
    renderer->SetUvTiles(count > 0 ? ManagedArrayElement<Rectf>(tiles, 0) : nullptr, uint32_t(count));
}

namespace
{
// One argument supplies both the script name and the function: EMITTER_CALL(Simulate) gives the
// text VezerEngine.ParticleEmitter::Simulate and the function ParticleEmitter_Simulate. The two
// cannot drift apart, but renaming a function also changes the name scripts must use.
#define EMITTER_CALL(name) {"VezerEngine.ParticleEmitter::" #name, VEZER_ICALL(ParticleEmitter_##name)}
#define ANIMATOR_CALL(name) {"VezerEngine.ParticleAnimator::" #name, VEZER_ICALL(ParticleAnimator_##name)}
#define RENDERER_CALL(name) {"VezerEngine.ParticleRenderer::" #name, VEZER_ICALL(ParticleRenderer_##name)}
// Makes two entries, so minSize yields get_minSize and set_minSize. Both functions must exist or
// the table does not compile, which is why the read-only particleCount is listed with
// EMITTER_CALL.
#define EMITTER_PROPERTY(name) EMITTER_CALL(get_##name), EMITTER_CALL(set_##name)
// Used for properties generated by LEGACY_VECTOR. Listing a vector with EMITTER_PROPERTY instead
// would look for functions without the INTERNAL_ prefix and fail to compile.
#define EMITTER_VECTOR(name) EMITTER_CALL(INTERNAL_get_##name), EMITTER_CALL(INTERNAL_set_##name)
#define ANIMATOR_PROPERTY(name) ANIMATOR_CALL(get_##name), ANIMATOR_CALL(set_##name)
// The vector form for the animator; its two rotation axes and two forces go through it.
#define ANIMATOR_VECTOR(name) ANIMATOR_CALL(INTERNAL_get_##name), ANIMATOR_CALL(INTERNAL_set_##name)
// The renderer has no vector properties, so it needs no matching vector macro.
#define RENDERER_PROPERTY(name) RENDERER_CALL(get_##name), RENDERER_CALL(set_##name)
// A macro line further up only defines functions; a property becomes callable from scripts once it
// is listed here too. The generated functions are in an unnamed namespace, so this table is how
// they are reached from outside. Array properties such as particles use the same pair macro,
// although their functions are written by hand.
const InternalCallEntry kLegacyParticleCallEntries[] = {
    EMITTER_PROPERTY(emit),
    EMITTER_PROPERTY(minSize),
    EMITTER_PROPERTY(maxSize),
    EMITTER_PROPERTY(minEnergy),
    EMITTER_PROPERTY(maxEnergy),
    EMITTER_PROPERTY(minEmission),
    EMITTER_PROPERTY(maxEmission),
    EMITTER_PROPERTY(emitterVelocityScale),
    EMITTER_VECTOR(worldVelocity),
    EMITTER_VECTOR(localVelocity),
    EMITTER_VECTOR(rndVelocity),
    EMITTER_PROPERTY(useWorldSpace),
    EMITTER_PROPERTY(rndRotation),
    EMITTER_PROPERTY(angularVelocity),
    EMITTER_PROPERTY(rndAngularVelocity),
    EMITTER_PROPERTY(particles),
    EMITTER_CALL(get_particleCount),
    EMITTER_CALL(INTERNAL_CALL_ClearParticles),
    EMITTER_CALL(Emit2),
    EMITTER_CALL(Emit3),
    EMITTER_CALL(Simulate),
    EMITTER_PROPERTY(enabled),
    // VezerEngine.ParticleAnimator
    ANIMATOR_PROPERTY(doesAnimateColor),
    ANIMATOR_VECTOR(worldRotationAxis),
    ANIMATOR_VECTOR(localRotationAxis),
    ANIMATOR_PROPERTY(sizeGrow),
    ANIMATOR_VECTOR(rndForce),
    ANIMATOR_VECTOR(force),
    ANIMATOR_PROPERTY(damping),
    ANIMATOR_PROPERTY(autodestruct),
    ANIMATOR_PROPERTY(colorAnimation),
    // VezerEngine.ParticleRenderer
    RENDERER_PROPERTY(particleRenderMode),
    RENDERER_PROPERTY(lengthScale),
    RENDERER_PROPERTY(velocityScale),
    RENDERER_PROPERTY(cameraVelocityScale),
    RENDERER_PROPERTY(maxParticleSize),
    RENDERER_PROPERTY(uvAnimationXTile),
    RENDERER_PROPERTY(uvAnimationYTile),
    RENDERER_PROPERTY(uvAnimationCycles),
    RENDERER_PROPERTY(uvTiles),
};
#undef RENDERER_PROPERTY
#undef ANIMATOR_VECTOR
#undef ANIMATOR_PROPERTY
#undef EMITTER_VECTOR
#undef EMITTER_PROPERTY
#undef RENDERER_CALL
#undef ANIMATOR_CALL
#undef EMITTER_CALL
} // namespace

// The entries themselves are local to this file; this constant is the handle through which they
// are registered.
const InternalCallTable kLegacyParticleInternalCalls = kLegacyParticleCallEntries;
