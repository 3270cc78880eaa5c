/*
 * Starts particles on the surface of a mesh, or at the emitter's own origin when the mesh cannot
 * be read. SetupParticles gathers the matrices, the generator and the mesh pointers into one
 * Source and checks the mesh once. It then picks a vertex or a triangle for each new particle. The
 * vertex and triangle helpers reduce their choice to a point and an optional normal in mesh space,
 * and InitAt turns these into position and velocity. InitParticleEnergy has to run before InitAt,
 * and the callers see to that.
 */
#include "Runtime/Particles/MeshParticleEmitter.h"

#include <cmath>

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Serialize/SerializeUtility.h"

namespace
{
// Fresh draws of a strip triangle before the strip is scanned from its start.
constexpr int kStripRedraws = 16;

// A triangle with a repeated index has no area. Strips use such triangles to join separate pieces,
// so particles should not be placed on them.
bool Degenerate(uint16_t a, uint16_t b, uint16_t c) { return a == b || b == c || a == c; }
} // namespace

// What one call of SetupParticles reads: the step's motion, the matrices and the mesh in place.
struct MeshParticleEmitter::Source
{
    // Points at the shared generator rather than a copy, so the draws made here carry over to
    // later calls.
    XorshiftState* generator = nullptr;
    Vector3f baseVelocity;
    Matrix3x3f rotation;
    Matrix3x3f scale;
    Matrix3x3f normalMatrix;
    float frameDeltaTime = 0.0f;
    // The iterators and the index pointer refer to the mesh's own buffers, so a Source must not
    // outlive the SetupParticles call that filled it.
    StridedChannelIterator<Vector3f> positions;
    StridedChannelIterator<Vector3f> normals;
    const uint16_t* indices = nullptr;
    uint32_t indexCount = 0;
    uint32_t vertexCount = 0;
    int topology = kPrimitiveTriangles;
};

MeshParticleEmitter::~MeshParticleEmitter() = default;

// The mesh reference is left as it was; only the emission settings return to their defaults.
void MeshParticleEmitter::Reset()
{
    ParticleEmitter::Reset();
    m_InterpolateTriangles = false;
    m_Systematic = false;
    m_MinNormalVelocity = 0.0f;
    m_MaxNormalVelocity = 0.0f;
}

IMPLEMENT_OBJECT_SERIALIZE(MeshParticleEmitter)

template<class TransferFunction>
void MeshParticleEmitter::Transfer(TransferFunction& transfer)
{
    ParticleEmitter::Transfer(transfer);
    transfer.Transfer(m_InterpolateTriangles, "m_InterpolateTriangles");
    transfer.Transfer(m_Systematic, "m_Systematic");
    transfer.Align();
    transfer.Transfer(m_MinNormalVelocity, "m_MinNormalVelocity");
    transfer.Transfer(m_MaxNormalVelocity, "m_MaxNormalVelocity");
    transfer.Transfer(m_Mesh, "m_Mesh");
}

template void MeshParticleEmitter::Transfer(BinaryWriteTransfer& transfer);
template void MeshParticleEmitter::Transfer(BinaryReadTransfer& transfer);
template void MeshParticleEmitter::Transfer(PPtrRemapTransfer& transfer);
template void MeshParticleEmitter::Transfer(TypeTreeTransfer& transfer);

void MeshParticleEmitter::SetupParticles(LegacyParticleArray& particles, const Vector3f& baseVelocity, const Matrix3x3f& rotation,
                                         size_t firstIndex)
{
    Source source;
    source.generator = &GetLegacyParticleGenerator(kLegacyMeshGenerator);
    source.baseVelocity = baseVelocity;
    source.rotation = rotation;
    // Stays the identity when there is no game object or Transform, which leaves the mesh at its
    // own size.
    source.scale.SetIdentity();
    GameObject* gameObject = GetGameObjectPtr();
    if (Transform* transform = gameObject != nullptr ? GetComponent<Transform>(*gameObject) : nullptr)
        source.scale = transform->GetWorldScaleMatrix();
    // Normals need the inverse transpose to stay perpendicular under uneven scale. With scale (2,
    // 1, 1) and no rotation, the normal (1, 1, 0) becomes (0.5, 1, 0), still at a right angle to
    // the stretched edge (2, -1, 0).
    source.normalMatrix = rotation * source.scale;
    Matrix3x3InvertTranspose(source.normalMatrix);
    source.frameDeltaTime = LegacyFrameDeltaTime();

    Mesh* mesh = m_Mesh;
    // Only the first submesh supplies indices. Its count must not be zero, because the triangle
    // and strip fallbacks read indices[0] without a further check.
    bool usable = mesh != nullptr && MeshGetSubMeshCount(*mesh) > 0 && mesh->m_SubMeshes[0].indexCount != 0 &&
                  mesh->m_VertexData.GetDataPtr() != nullptr;
    if (usable)
    {
        source.positions = GetVector3ChannelIterator(mesh->m_VertexData, kShaderChannelVertex);
        source.normals = GetVector3ChannelIterator(mesh->m_VertexData, kShaderChannelNormal);
        source.vertexCount = MeshGetVertexCount(*mesh);
        source.indices = MeshGetSubMeshIndexPointer(*mesh, 0);
        source.indexCount = mesh->m_SubMeshes[0].indexCount;
        source.topology = mesh->m_SubMeshes[0].topology;
        // Without positions, or with an index past the vertices, the mesh is not read at all.
        usable = !source.positions.IsNull() && source.indices != nullptr;
        // The helpers below index the vertex channels without bounds checks and rely on this pass.
        // It walks the whole index list on each call, and a single bad index rejects the mesh,
        // even in the modes that pick vertices directly.
        for (uint32_t i = 0; usable && i < source.indexCount; ++i)
            usable = source.indices[i] < source.vertexCount;
    }
    if (!usable)
    {
        static const Vector3f kOrigin(0.0f, 0.0f, 0.0f);
        for (size_t i = firstIndex; i < particles.size(); ++i)
        {
            // The particles still get a lifetime and the usual random motion, but start at the
            // mesh origin with no push along a normal.
            InitParticleEnergy(*source.generator, particles[i], source.frameDeltaTime);
            InitAt(source, kOrigin, nullptr, particles[i]);
            m_Info.aabb.Encapsulate(particles[i].position);
        }
        return;
    }

    const uint32_t vertexCount = source.vertexCount;
    for (size_t i = firstIndex; i < particles.size(); ++i)
    {
        LegacyParticle& particle = particles[i];
        if (m_Systematic)
        {
            if (vertexCount == 0)
                return;
            // The counter survives between calls while the mesh may change. A counter of 7 with a
            // new mesh of 5 vertices starts again at 0.
            if (m_VertexCounter < 0 || uint32_t(m_VertexCounter) >= vertexCount)
                m_VertexCounter = 0;
            InitParticleEnergy(*source.generator, particle, source.frameDeltaTime);
            InitAtVertex(source, uint32_t(m_VertexCounter), particle);
            m_VertexCounter = uint32_t(m_VertexCounter + 1) >= vertexCount ? 0 : m_VertexCounter + 1;
        }
        else if (m_InterpolateTriangles)
        {
            // The continue for other topologies also skips the bounds update, so an unplaced
            // record does not stretch the box.
            if (source.topology == kPrimitiveTriangles)
                InitOnTriangles(source, particle);
            else if (source.topology == kPrimitiveTriangleStrip)
                InitOnStrip(source, particle);
            else
                continue;  // other topologies leave the zero record
        }
        else
        {
            if (vertexCount == 0)
                return;
            // Here the vertex is drawn before the energy, whereas the triangle modes draw the
            // energy first. Swapping the two would change the particles a given generator state
            // produces.
            const uint32_t vertex = XorshiftNext(*source.generator) % vertexCount;
            InitParticleEnergy(*source.generator, particle, source.frameDeltaTime);
            InitAtVertex(source, vertex, particle);
        }
        m_Info.aabb.Encapsulate(particle.position);
    }
}

void MeshParticleEmitter::InitAt(const Source& source, const Vector3f& point, const Vector3f* normal, LegacyParticle& particle) const
{
    XorshiftState& generator = *source.generator;
    // Only scale is applied to the point here; the rotation goes to PlaceOnPath separately.
    const Vector3f p = source.scale.MultiplyVector3(point);
    Vector3f n(0.0f, 0.0f, 0.0f);
    if (normal != nullptr)
    {
        n = source.normalMatrix.MultiplyVector3(*normal);
        // Scaling and blending change a normal's length, so it is brought back to 1 to make
        // normalSpeed a true speed. A zero normal stays zero instead of being divided by zero.
        const float lengthSquared = SqrMagnitude(n);
        n = lengthSquared != 0.0f ? n / std::sqrt(lengthSquared) : Vector3f(0.0f, 0.0f, 0.0f);
    }
    PlaceOnPath(generator, particle, source.baseVelocity, source.rotation, p, source.frameDeltaTime);
    // Requested even when n is zero, so meshes with and without normals go through the same
    // sequence of steps on the generator.
    const float normalSpeed = LegacyRandomRange(generator, m_MinNormalVelocity, m_MaxNormalVelocity);
    // normalMatrix already contains the rotation, so n must not be rotated again.
    particle.velocity = source.baseVelocity + n * normalSpeed;
    RandomizeMotion(generator, particle, source.rotation);
    FinishParticle(generator, particle);
}

void MeshParticleEmitter::InitAtVertex(const Source& source, uint32_t vertex, LegacyParticle& particle) const
{
    const Vector3f normal = source.normals.IsNull() ? Vector3f(0.0f, 0.0f, 0.0f) : source.normals[vertex];
    InitAt(source, source.positions[vertex], source.normals.IsNull() ? nullptr : &normal, particle);
}

void MeshParticleEmitter::InitOnTriangle(const Source& source, uint32_t i0, uint32_t i1, uint32_t i2, LegacyParticle& particle) const
{
    XorshiftState& generator = *source.generator;
    float a = XorshiftUnitFloat(XorshiftNext(generator));
    float b = XorshiftUnitFloat(XorshiftNext(generator));
    // Two free draws cover a parallelogram; folding the far half back gives even coverage of the
    // triangle and keeps w from going negative. For example, a = 0.8 and b = 0.6 become 0.2 and
    // 0.4, leaving w = 0.4.
    if (a + b > 1.0f)
        a = 1.0f - a, b = 1.0f - b;
    const float w = 1.0f - a - b;
    const Vector3f point = a * source.positions[i0] + b * source.positions[i1] + w * source.positions[i2];
    if (source.normals.IsNull())
        return InitAt(source, point, nullptr, particle);
    const Vector3f normal = a * source.normals[i0] + b * source.normals[i1] + w * source.normals[i2];
    InitAt(source, point, &normal, particle);
}

void MeshParticleEmitter::InitOnTriangles(const Source& source, LegacyParticle& particle) const
{
    InitParticleEnergy(*source.generator, particle, source.frameDeltaTime);
    // Integer division drops one or two leftover indices: 8 indices make 2 triangles. With fewer
    // than 3 there is no triangle, and the first indexed vertex is used.
    const uint32_t triangleCount = source.indexCount / 3;
    if (triangleCount == 0)
        return InitAtVertex(source, source.indices[0], particle);
    const uint32_t t = XorshiftNext(*source.generator) % triangleCount;
    InitOnTriangle(source, source.indices[3 * t], source.indices[3 * t + 1], source.indices[3 * t + 2], particle);
}

void MeshParticleEmitter::InitOnStrip(const Source& source, LegacyParticle& particle) const
{
    InitParticleEnergy(*source.generator, particle, source.frameDeltaTime);
    const uint32_t m = source.indexCount;
    const uint16_t* index = source.indices;
    if (m < 3)
        return InitAtVertex(source, index[0], particle);
    // k names the last corner of a strip triangle, so it must be at least 2. The scan moves
    // forward past degenerate triangles and returns m when it runs off the end.
    auto usableFrom = [&](uint32_t k) {
        while (k < m && Degenerate(index[k - 2], index[k - 1], index[k]))
            ++k;
        return k;
    };
    uint32_t k = m;
    // The draw lands in 2 to m - 1, and the early return for short strips keeps the divisor above
    // zero. For the strip 0, 1, 2, 2, 2 a start at k = 2 succeeds, while 3 or 4 runs to m = 5 and
    // draws again.
    for (int draw = 0; draw < kStripRedraws && k >= m; ++draw)
        k = usableFrom(2 + XorshiftNext(*source.generator) % (m - 2));
    // Only degenerate triangles after every draw: the first usable one, else the strip's first vertex.
    if (k >= m)
        k = usableFrom(2);
    if (k >= m)
        return InitAtVertex(source, index[0], particle);
    InitOnTriangle(source, index[k - 2], index[k - 1], index[k], particle);
}

void RegisterMeshParticleEmitterClassID()
{
    RegisterClassCallbacks(MeshParticleEmitter::kClassID, [] { RegisterEngineClass<MeshParticleEmitter>(); }, nullptr, nullptr, nullptr);
}
