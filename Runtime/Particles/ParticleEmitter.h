#pragma once

// The legacy particle emitter: the abstract base of the ellipsoid and mesh emitters. It owns the
// particle array; every frame (and whenever a script calls Simulate) one update step emits, hands
// the array to the game object's ParticleAnimator, then to its WorldParticleCollider, then links
// its ParticleRenderer for a bounds refresh. Main thread only: the emitter list and the four
// generators of the legacy particles are plain statics.

#include <cstddef>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Geometry/MinMaxAABB.h"
#include "Runtime/Math/Color32.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Random.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/LinkedList.h"
#include "Runtime/Utilities/dynamic_array.h"

struct ColorRGBAf;

// 48 bytes, no pointers.
struct LegacyParticle
{
    Vector3f position;
    Vector3f velocity;
    float size;
    float rotation;         // radians
    float angularVelocity;  // radians per second
    float energy;           // seconds of life left; removed once no longer above 0
    float startEnergy;
    ColorRGBA32 color;
};
static_assert(sizeof(LegacyParticle) == 48);

// The script-visible particle (VezerEngine.Particle), 60 bytes: rotations in degrees, colour floats.
struct ManagedLegacyParticle
{
    Vector3f position;
    Vector3f velocity;
    float size;
    float rotation;
    float angularVelocity;
    float energy;
    float startEnergy;
    float color[4];
};
static_assert(sizeof(ManagedLegacyParticle) == 60);

using LegacyParticleArray = dynamic_array<LegacyParticle>;

// The record the emitter shares with its animator, collider and renderer.
struct ParticleEmitterInfo
{
    MinMaxAABB aabb;
    float maxParticleSize = 0.0f;
    float maxEmitterParticleSize = 0.0f;  // enlarged by the animator's size growth
    float maxEnergy = 0.0f;
    bool useWorldSpace = false;
    bool hadEverEmitOn = false;
    bool isEmitOn = false;
};

// The four generators of the legacy particles, each a shared static drawn only by its owner.
enum LegacyParticleGenerator
{
    kLegacyAnimatorGenerator = 0,   // seed 2
    kLegacyEllipsoidGenerator = 1,  // seed 3
    kLegacyMeshGenerator = 2,       // seed 4
    kLegacyEmitterGenerator = 3,    // seed 5
    kLegacyGeneratorCount = 4,
};
XorshiftState& GetLegacyParticleGenerator(int generator);
void SetLegacyParticleGeneratorState(int generator, const XorshiftState& state);
// Generator i seeded with 2 + i (program start and every level load).
void ReseedLegacyParticleGenerators();
// The time manager's delta time of the frame (0 without one): every particle initialisation uses it,
// whatever step time the update received.
float LegacyFrameDeltaTime();

// A random float in min .. max: u x min + (1 - u) x max.
inline float LegacyRandomRange(XorshiftState& generator, float min, float max) { return RandomRange(generator, min, max); }

class ParticleEmitter : public Component
{
public:
    static constexpr int kClassID = kClassParticleEmitter;
    static constexpr size_t kMaxParticles = 16250;

    ParticleEmitter(MemoryLabel label, ObjectCreationMode mode);
    ~ParticleEmitter() override;
    int GetClassID() const override { return kClassID; }
    // m_Enabled, m_Emit, align, the size, energy and emission ranges, the velocities, the angular
    // settings, "Simulate in Worldspace?" and m_OneShot (three bytes, no alignment at the end).
    DECLARE_OBJECT_SERIALIZE()
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;

    // Initialises every particle from firstIndex to the end (zero records) and grows info's bounds.
    // rotation takes the emitter's axes to the particles' space.
    virtual void SetupParticles(LegacyParticleArray& particles, const Vector3f& baseVelocity, const Matrix3x3f& rotation,
                                size_t firstIndex) = 0;

    // One update step: emission, animator, collider, renderer link.
    void Simulate(float deltaTime);
    void TimedEmit(float deltaTime);
    void EmitParticles(size_t count, float inverseDeltaTime);
    // One particle as a script passes it: degrees, energy as start energy. Ignored at the limit.
    void Emit3(const Vector3f& position, const Vector3f& velocity, float size, float energy, ColorRGBA32 color, float rotationDegrees,
               float angularVelocityDegrees);
    void ClearParticles();
    // "Reading out of bounds particles" and nothing copied for a range past the particles.
    void GetParticles(ManagedLegacyParticle* destination, int start, int count) const;
    // At most 16,250 (else "You are assigning more than 16250 particles"); records with energy at or
    // below 0 dropped; the bounds reset and grown by every position.
    void SetParticles(const ManagedLegacyParticle* source, int count);
    void ResetEmitterPosition();
    // Joins the update list when active, leaves it otherwise.
    void UpdateManagerState(bool active);
    bool IsInUpdateList() const { return m_ListNode.IsInList(); }
    void SetEmit(bool emit);
    void SetEnabled(bool enabled) { m_Enabled = enabled; }
    bool GetEmit() const { return m_Emit; }
    bool GetEnabled() const { return m_Enabled; }

    LegacyParticleArray& GetParticles() { return m_Particles; }
    const LegacyParticleArray& GetParticles() const { return m_Particles; }
    size_t GetParticleCount() const { return m_Particles.size(); }
    ParticleEmitterInfo& GetInfo() { return m_Info; }
    const ParticleEmitterInfo& GetInfo() const { return m_Info; }

    // The energy draw every subclass starts a particle with: a random life in minEnergy .. maxEnergy,
    // energy = life + the frame's delta + 0.001.
    void InitParticleEnergy(XorshiftState& generator, LegacyParticle& particle, float frameDeltaTime) const;
    // The path point, spread over the frame, plus rotation x offset (the start of a particle).
    void PlaceOnPath(XorshiftState& generator, LegacyParticle& particle, const Vector3f& baseVelocity, const Matrix3x3f& rotation,
                     const Vector3f& offset, float frameDeltaTime) const;
    // The random velocity (a point of the unit ball scaled by rndVelocity, turned by rotation), then
    // the start rotation and angular velocity draws.
    void RandomizeMotion(XorshiftState& generator, LegacyParticle& particle, const Matrix3x3f& rotation) const;
    // Opaque white and the size draw.
    void FinishParticle(XorshiftState& generator, LegacyParticle& particle) const;

    // Serialized settings, read and written directly by scripts.
    float minSize = 0.1f, maxSize = 0.1f;
    float minEnergy = 3.0f, maxEnergy = 3.0f;
    float minEmission = 50.0f, maxEmission = 50.0f;
    float emitterVelocityScale = 0.05f;
    Vector3f worldVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f localVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f tangentVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f rndVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    bool useWorldSpace = true;
    bool rndRotation = false;
    float rndAngularVelocity = 0.0f;
    float angularVelocity = 0.0f;
    bool m_OneShot = false;

    Vector3f emitterPosition = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f previousEmitterPosition = Vector3f(0.0f, 0.0f, 0.0f);

protected:
    void ComputeBaseVelocity(Vector3f& baseVelocity, Matrix3x3f& rotation, float inverseDeltaTime);

    LegacyParticleArray m_Particles{kMemParticles};
    ParticleEmitterInfo m_Info;
    float m_EmissionFraction = 0.0f;
    bool m_Enabled = true;
    bool m_Emit = true;
    bool m_FirstFrame = true;

private:
    friend void UpdateAllParticleEmitters();
    ListNode<ParticleEmitter> m_ListNode{this};
};

// The per-frame pass: every listed emitter's step with the frame's delta time (none below 0.0001).
// Handlers called from a step may destroy emitters: the pass walks a snapshot of instance IDs and
// skips an emitter that is gone or has left the list.
void UpdateAllParticleEmitters();
size_t CountListedParticleEmitters();

void RegisterParticleEmitterClassID();
