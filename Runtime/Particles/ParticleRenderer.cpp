/*
 * Turns an emitter's particles into quads and draws them in one dynamic chunk, while keeping the
 * renderer's bounds in step with the moving particles. RefreshSceneEntry shows or hides the
 * renderer by particle count and marks it dirty, after which UpdateTransformInfo rebuilds the
 * bounds from the emitter's shared record. Render collects the camera values, lets
 * BuildLegacyParticleQuads write four view-space vertices per particle and draws them under an
 * identity view matrix. The UV tiles are derived from the tile counts or set directly, and an
 * empty tile list means the whole texture.
 */
#include "Runtime/Particles/ParticleRenderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Particles/ParticleEmitter.h"
#include "Runtime/Particles/ParticleSystem/ParticleQuadGeometry.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Serialize/TransferNode.h"
#include "Runtime/Utilities/NeverDestroyed.h"

namespace
{
constexpr int kRendererFieldFlags = 0x800;
constexpr float kHalfSqrt2 = 0.70710677f;  // the padding of a square's half-diagonal
// About 0.003 units per second. Slower particles are not stretched, which also keeps the divisions
// by speed away from 0.
constexpr float kMinSpeedSquared = 1e-5f;

// The process-wide key buffer of the sorted mode, valid during one draw.
dynamic_array<float>& SortKeys()
{
    // Only ever grows, so entries past the current particle count are left over from earlier
    // draws.
    static NeverDestroyed<dynamic_array<float>> keys(kMemParticles);
    return *keys;
}

// Back to front by d . position (d the view depth row), exchanging neighbours and stepping back after
// each exchange: the next frame's nearly sorted array sorts in close to linear time.
void SortBackToFront(LegacyParticleArray& particles, const Matrix4x4f& modelView)
{
    const size_t count = particles.size();
    if (count < 2)
        return;
    // The translation of the matrix is left out: it adds the same amount to every key and cannot
    // change the order.
    const Vector3f d(modelView.Get(2, 0), modelView.Get(2, 1), modelView.Get(2, 2));
    dynamic_array<float>& keys = SortKeys();
    if (keys.size() < count)
        keys.resize_uninitialized(count);
    for (size_t i = 0; i < count; ++i)
        keys[i] = Dot(d, particles[i].position);
    size_t i = 0;
    while (i + 1 < count)
    {
        // Strictly greater: exchanging equal keys would step back and repeat forever. Keys -2, -9,
        // -5 become -9, -2, -5 and then -9, -5, -2, the farthest first.
        if (keys[i] > keys[i + 1])
        {
            std::swap(keys[i], keys[i + 1]);
            // Moves the emitter's own records, not a copy. That is what leaves the array nearly
            // sorted for the next frame.
            std::swap(particles[i], particles[i + 1]);
            if (i > 0)
                --i;
        }
        else
            ++i;
    }
}

Matrix4x4f TransformNoScale(const ParticleRenderer& renderer)
{
    // Both the bounds and the quads use this matrix, so they agree, and the scale of the transform
    // does not spread the particles.
    Transform* transform = renderer.GetRendererTransform();
    return transform != nullptr ? transform->GetLocalToWorldMatrixNoScale() : Matrix4x4f::identity();
}

ParticleEmitter* EmitterOf(const Component& component)
{
    GameObject* gameObject = component.GetGameObjectPtr();
    return gameObject != nullptr ? GetComponent<ParticleEmitter>(*gameObject) : nullptr;
}

Vector3f Normalized2(float x, float y)
{
    const float length = std::sqrt(x * x + y * y);
    // A zero vector gives a quad without width instead of NaN corners.
    return length > 0.0f ? Vector3f(x / length, y / length, 0.0f) : Vector3f(0.0f, 0.0f, 0.0f);
}
} // namespace

ParticleRenderer::ParticleRenderer(MemoryLabel label, ObjectCreationMode mode) : Renderer(kRendererLegacyParticle, label, mode)
{
    // Hidden until RefreshSceneEntry finds particles to draw.
    m_Renderable = false;
}

ParticleRenderer::~ParticleRenderer() = default;

IMPLEMENT_OBJECT_SERIALIZE(ParticleRenderer)

template<class TransferFunction>
void ParticleRenderer::Transfer(TransferFunction& transfer)
{
    Renderer::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_CameraVelocityScale, "m_CameraVelocityScale");
    transfer.Transfer(m_StretchParticles, "m_StretchParticles", kRendererFieldFlags);
    transfer.Transfer(m_LengthScale, "m_LengthScale", kRendererFieldFlags);
    transfer.Transfer(m_VelocityScale, "m_VelocityScale");
    transfer.Transfer(m_MaxParticleSize, "m_MaxParticleSize");
    TransferNode(transfer, &m_XTile, "UV Animation", "UVAnimation", 0, [&] {
        transfer.Transfer(m_XTile, "x Tile", kRendererFieldFlags);
        transfer.Transfer(m_YTile, "y Tile", kRendererFieldFlags);
        transfer.Transfer(m_Cycles, "cycles", kRendererFieldFlags);
    });
    // Only loaded values need the clamp here. The UV tiles follow later, in AwakeAfterLoad.
    if (transfer.IsReading())
        ClampSettings();
}

template void ParticleRenderer::Transfer(BinaryWriteTransfer& transfer);
template void ParticleRenderer::Transfer(BinaryReadTransfer& transfer);
template void ParticleRenderer::Transfer(PPtrRemapTransfer& transfer);
template void ParticleRenderer::Transfer(TypeTreeTransfer& transfer);

void ParticleRenderer::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Renderer::AwakeAfterLoad(mode);
    // The tile list is not serialized. It is derived anew from the tile counts, which replaces a
    // list given through SetUvTiles.
    RebuildUvTiles();
}

void ParticleRenderer::CheckConsistency()
{
    Renderer::CheckConsistency();
    ClampSettings();
}

void ParticleRenderer::ClampSettings()
{
    // Written as a test for greater than 0 so that NaN also ends up as 0.
    m_MaxParticleSize = m_MaxParticleSize > 0.0f ? m_MaxParticleSize : 0.0f;
    m_XTile = m_XTile < 2 ? 1 : m_XTile;
    m_YTile = m_YTile < 2 ? 1 : m_YTile;
    m_Cycles = m_Cycles > 0.0f ? m_Cycles : 0.0f;
}

void ParticleRenderer::Reset()
{
    Renderer::Reset();
    m_CameraVelocityScale = 0.0f;
    m_StretchParticles = kLegacyBillboard;
    m_LengthScale = 2.0f;
    m_VelocityScale = 0.0f;
    m_MaxParticleSize = 0.25f;
    m_XTile = m_YTile = 1;
    m_Cycles = 1.0f;
}

int ParticleRenderer::GetDrawnRenderMode() const
{
    // Relies on kLegacyBillboard and kLegacyVerticalBillboard being the lowest and highest modes.
    // An unknown stored value is drawn as a plain billboard but kept as it is.
    return m_StretchParticles >= kLegacyBillboard && m_StretchParticles <= kLegacyVerticalBillboard ? m_StretchParticles : kLegacyBillboard;
}

void ParticleRenderer::RebuildUvTiles()
{
    m_XTile = std::max(m_XTile, 1);
    m_YTile = std::max(m_YTile, 1);
    // Multiplied in 64 bits: 65,536 x 65,536 tiles would overflow an int before the limit could
    // reject them.
    const int64_t count = int64_t(m_XTile) * int64_t(m_YTile);
    m_UvTiles.clear();
    // A single tile is the whole texture, which the quad builder uses anyway when the list is
    // empty.
    if (count == 1 || count > int64_t(0x0FFFFFFF))
        return;
    m_UvTiles.resize_uninitialized(size_t(count));
    const float x = float(m_XTile), y = float(m_YTile);
    // Tiles run left to right from the top row down, while v grows upwards. With 4 x 2 tiles, tile
    // 0 starts at (0, 0.5) and tile 5 at (0.25, 0).
    for (int64_t i = 0; i < count; ++i)
        m_UvTiles[size_t(i)] = Rectf(float(i % m_XTile) / x, 1.0f - 1.0f / y - float(i / m_XTile) / y, 1.0f / x, 1.0f / y);
}

void ParticleRenderer::SetUvTiles(const Rectf* tiles, uint32_t count)
{
    // Cleared before the tests, so a rejected call leaves the whole texture in use, not the former
    // tiles. The mask sets the same limit as RebuildUvTiles, 0x0FFFFFFF.
    m_UvTiles.clear();
    if ((count & 0xF0000000u) != 0 || tiles == nullptr)
        return;
    m_UvTiles.assign(tiles, tiles + count);
}

void ParticleRenderer::SetUvAnimationXTile(int tiles)
{
    // Clamped before the comparison, so that passing 0 while one tile is set changes nothing and
    // keeps a list given through SetUvTiles.
    tiles = std::max(tiles, 1);
    if (tiles == m_XTile)
        return;
    m_XTile = tiles;
    RebuildUvTiles();
}

void ParticleRenderer::SetUvAnimationYTile(int tiles)
{
    tiles = std::max(tiles, 1);
    if (tiles == m_YTile)
        return;
    m_YTile = tiles;
    RebuildUvTiles();
}

void ParticleRenderer::SetUvAnimationCycles(float cycles)
{
    // The 0 comes first on purpose: std::max returns its first argument when the comparison fails,
    // so NaN becomes 0.
    cycles = std::max(0.0f, cycles);
    if (cycles != m_Cycles)
        m_Cycles = cycles;
}

void ParticleRenderer::RefreshSceneEntry()
{
    if (ParticleEmitter* emitter = EmitterOf(*this))
    {
        const bool hasParticles = emitter->GetParticleCount() > 0;
        // An emitter without particles hides the renderer but leaves it in the update list.
        SetRenderable(hasParticles);
        // The particles move even while the transform rests, so the entry is marked dirty whenever
        // there are any.
        if (hasParticles)
            SetTransformDirty();
    }
    else
        LinkUpdateList(false);
    // Comes last, after the renderable and dirty marks it may depend on are set.
    Renderer::RefreshSceneEntry();
}

void ParticleRenderer::UpdateTransformInfo()
{
    TransformInfo& info = m_TransformInfo;
    Transform* transform = GetRendererTransform();
    if (m_TransformDirty)
    {
        info.invScale = 1.0f;
        if (transform != nullptr)
            info.transformType = int(transform->CalculateTransformMatrix(info.worldMatrix));
        else
            info.worldMatrix.SetIdentity(), info.transformType = 0;
    }
    // Matrix and bounds have separate dirty flags, so either can be refreshed without the other.
    if (!m_BoundsDirty)
        return;
    ParticleEmitter* emitter = EmitterOf(*this);
    if (emitter == nullptr)
    {
        info.localAABB = info.worldAABB = AABB::zero;
        return;
    }
    // A copy: the stretched tails added below must not grow the box that the emitter shares with
    // its other components.
    MinMaxAABB box = emitter->GetInfo().aabb;
    if (GetDrawnRenderMode() == kLegacyStretched)
        for (const LegacyParticle& p : emitter->GetParticles())
        {
            const float speedSquared = SqrMagnitude(p.velocity);
            // Takes in the far end of each streak. At speed 4, size 0.5, length scale 2 and
            // velocity scale 0 the factor is 0.25, so the tail lies 1 unit behind the particle.
            if (speedSquared > kMinSpeedSquared)
                box.Encapsulate(p.position - p.velocity * (m_VelocityScale + m_LengthScale * p.size / std::sqrt(speedSquared)));
        }
    // Tested before the centre and extent are computed, which mean nothing for an empty box.
    if (box.IsEmpty())
    {
        info.localAABB = info.worldAABB = AABB::zero;
        return;
    }
    // The box holds particle centres only. A square of size 2 reaches 1.414 from its centre at any
    // rotation, which is 2 x 0.7071.
    const float pad = emitter->GetInfo().maxEmitterParticleSize * kHalfSqrt2;
    const Vector3f margin(pad, pad, pad);
    const AABB padded((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f + margin);
    const Matrix4x4f placement = TransformNoScale(*this);
    // The particles' own space gets the tight box. The other one is derived by transforming it and
    // can only be as large or larger.
    if (emitter->GetInfo().useWorldSpace)
    {
        Matrix4x4f inverse;
        Matrix4x4f::InvertAffine(placement, inverse);
        info.worldAABB = padded;
        info.localAABB = TransformBoundsAffine(padded, inverse);
    }
    else
    {
        info.localAABB = padded;
        info.worldAABB = TransformBoundsAffine(padded, placement);
    }
}

// Writes four vertices per particle in array order, so out must have room for 4 x the particle
// count. The corners are in view space, and the caller has to draw them with an identity view.
void BuildLegacyParticleQuads(ParticleRenderer& renderer, ParticleEmitter& emitter, const LegacyParticleCamera& camera,
                              LegacyParticleVertex* out)
{
    LegacyParticleArray& particles = emitter.GetParticles();
    const int mode = renderer.GetDrawnRenderMode();
    const bool world = emitter.GetInfo().useWorldSpace;
    Matrix4x4f modelView = camera.view;
    Vector3f cameraVelocity = camera.velocity;
    // World-space particles need the view alone. For local ones the placement is added, and the
    // camera's velocity is turned into their space to be comparable with particle velocities.
    if (!world)
    {
        modelView = camera.view * TransformNoScale(renderer);
        if (Transform* transform = renderer.GetRendererTransform())
            cameraVelocity = transform->InverseTransformDirection(camera.velocity);
    }
    // The size limit of the new particle renderer's billboards, from the same camera values.
    ParticleQuadSettings limits;
    limits.maxParticleSize = renderer.m_MaxParticleSize;
    ParticleRenderConstants constants;
    BuildParticleRenderConstants(constants, limits, camera.view, Matrix4x4f::identity(), camera.nearPlaneWidth, camera.orthographic,
                                 camera.nearClip, Vector3f(0.0f, 0.0f, 0.0f), 1, 1, false);
    // At view depth z the largest size allowed is z x factor + bias. Each mode below takes the
    // smaller of that and the particle's size, then halves it.
    const float factor = constants.sizeFactor, bias = constants.sizeBias;

    Vector3f axisA(1.0f, 0.0f, 0.0f), axisB(0.0f, 0.0f, 1.0f);
    if (mode == kLegacyVerticalBillboard)
    {
        // The horizontal right-hand direction of the camera: looking along (0, 0, 1) gives (1, 0,
        // 0). Looking straight up or down leaves no such direction, and the zero axis makes the
        // quads vanish.
        const Vector3f flat(camera.forward.z, 0.0f, -camera.forward.x);
        const float length = Magnitude(flat);
        axisA = length > 1e-5f ? flat / length : Vector3f(0.0f, 0.0f, 0.0f);
        axisB = Vector3f(0.0f, 1.0f, 0.0f);
    }
    // Has to run before the loop, since the vertices follow the order of the array.
    if (mode == kLegacySortedBillboard)
        SortBackToFront(particles, modelView);

    const dynamic_array<Rectf>& tileArray = renderer.GetUvTiles();
    // Cut to whole frames: 8 tiles and 1.5 cycles give 12 frames over a life.
    const float framesPerLife = float(int(float(tileArray.size()) * renderer.GetUvAnimationCycles()));
    // Set by the first particle with a rotation and kept for the rest of the loop. For
    // camera-facing quads a zero angle then yields the same corners, as sine 0 and cosine 1 give
    // (-h, h) for the first one.
    bool rotating = false;
    const Vector3f normal(0.0f, 0.0f, 1.0f);
    // The loop reads local copies: the vertices' colour bytes could alias anything for the
    // compiler, which would reload the matrix, the renderer's scales and the tiles per particle.
    const Matrix4x4f view = modelView;
    const float cameraVelocityScale = renderer.m_CameraVelocityScale, velocityScale = renderer.m_VelocityScale,
                lengthScale = renderer.m_LengthScale;
    const Rectf* const tiles = tileArray.data();
    const size_t tileCount = tileArray.size();
    for (const LegacyParticle& particle : particles)
    {
        const Vector3f P = view.MultiplyPoint3(particle.position);
        const float s = particle.size;
        Vector3f c[4];
        if (!rotating && particle.rotation != 0.0f && (mode == kLegacyBillboard || mode == kLegacySortedBillboard ||
                                                        mode == kLegacyHorizontalBillboard || mode == kLegacyVerticalBillboard))
            rotating = true;
        switch (mode)
        {
            case kLegacyStretchedForward:
            case kLegacyStretched:
            {
                // Speed as seen from the camera, so that a moving camera can stretch particles
                // that stand still.
                const Vector3f dv = particle.velocity - cameraVelocity * cameraVelocityScale;
                const float speedSquared = SqrMagnitude(dv);
                // The streak's length is speed x velocityScale + lengthScale x size. Speed 4,
                // scales 0.1 and 2, size 0.5: q is 0.35 and the tail 1.4 units long.
                const float q = speedSquared > kMinSpeedSquared ? velocityScale + lengthScale * s / std::sqrt(speedSquared) : 0.0f;
                const Vector3f tail = mode == kLegacyStretchedForward ? particle.position + dv * q : particle.position - dv * q;
                const Vector3f T = view.MultiplyPoint3(tail);
                const float h = std::min(s, T.z * factor + bias) * 0.5f;
                Vector3f side;
                // The camera sits at the origin of view space, so the cross product of the two
                // ends is at right angles to both the line of sight and the streak. Its x and y
                // give the direction of the width.
                if (mode == kLegacyStretched)
                    side = Normalized2(P.z * T.y - P.y * T.z, P.x * T.z - P.z * T.x);
                else
                {
                    // Here the width is at right angles to the streak as it appears in the view's
                    // x and y: (3, 4) gives (-0.8, 0.6). A streak pointing at the camera has no
                    // such direction and falls back to (1, 0).
                    float ex = T.x - P.x, ey = T.y - P.y;
                    if (ex * ex + ey * ey < 1e-5f)
                        ex = 1.0f, ey = 0.0f;
                    const float length = std::sqrt(ex * ex + ey * ey);
                    side = Vector3f(-ey / length, ex / length, 0.0f);
                }
                // Corners 0 and 3 lie at the particle, 1 and 2 at the tail, so u runs along the
                // streak.
                c[0] = P + h * side, c[1] = T + h * side, c[2] = T - h * side, c[3] = P - h * side;
                break;
            }
            case kLegacyHorizontalBillboard:
            case kLegacyVerticalBillboard:
            {
                const Vector3f& pos = particle.position;
                if (!rotating)
                {
                    const float h = std::min(s, (P.z - kHalfSqrt2 * s) * factor + bias) * 0.5f;
                    const Vector3f a = axisA * h, b = axisB * h;
                    c[0] = pos - a + b, c[1] = pos + a + b, c[2] = pos + a - b, c[3] = pos - a - b;
                }
                else
                {
                    const float h = std::min(s, P.z * factor + bias) * 0.5f;
                    const float cs = std::cos(particle.rotation), sn = std::sin(particle.rotation);
                    const Vector3f u = h * (axisA * cs + axisB * sn), v = h * (axisB * cs - axisA * sn);
                    c[0] = pos + u, c[1] = pos + v, c[2] = pos - u, c[3] = pos - v;
                }
                // These corners were built in the particles' space because their axes do not
                // follow the camera. The other modes work in view space from the start.
                for (Vector3f& corner : c)
                    corner = view.MultiplyPoint3(corner);
                break;
            }
            default:
            {
                const float h = std::min(s, P.z * factor + bias) * 0.5f;
                if (!rotating)
                    c[0] = P + Vector3f(-h, h, 0.0f), c[1] = P + Vector3f(h, h, 0.0f), c[2] = P + Vector3f(h, -h, 0.0f), c[3] = P + Vector3f(-h, -h, 0.0f);
                else
                {
                    const float cs = std::cos(particle.rotation), sn = std::sin(particle.rotation);
                    // A quarter turn takes the corner (-h, h) to (h, h), which is clockwise in
                    // view space. The opposite corners are mirrored through the centre, which
                    // saves two products.
                    c[0] = P + h * Vector3f(sn - cs, sn + cs, 0.0f);
                    c[1] = P + h * Vector3f(sn + cs, cs - sn, 0.0f);
                    c[2] = 2.0f * P - c[0];
                    c[3] = 2.0f * P - c[1];
                }
                break;
            }
        }
        Vector2f uv[4] = {Vector2f(0.0f, 1.0f), Vector2f(1.0f, 1.0f), Vector2f(1.0f, 0.0f), Vector2f(0.0f, 0.0f)};
        if (tileCount != 0)
        {
            // A new particle's energy exceeds its startEnergy, hence the clamp. 0 / 0 gives NaN,
            // which passes through the clamp and is turned into 0 by the t == t test.
            const float t = std::clamp(particle.energy / particle.startEnergy, 0.0f, 1.0f);
            const float frame = (1.0f - (t == t ? t : 0.0f)) * framesPerLife;
            // Wraps over the cycles: with 8 tiles and 2 cycles, a quarter of life left gives frame
            // 12 and tile 4. At the very end frame 16 wraps to tile 0.
            const Rectf& tile = tiles[size_t(frame > 0.0f ? uint32_t(frame) : 0u) % tileCount];
            uv[0] = Vector2f(tile.x, tile.y + tile.height);
            uv[1] = Vector2f(tile.x + tile.width, tile.y + tile.height);
            uv[2] = Vector2f(tile.x + tile.width, tile.y);
            uv[3] = Vector2f(tile.x, tile.y);
        }
        for (int k = 0; k < 4; ++k)
            *out++ = LegacyParticleVertex{c[k], normal, particle.color, uv[k]};
    }
}

void ParticleRenderer::Render(int, const ChannelBindings& channels)
{
    ParticleEmitter* emitter = EmitterOf(*this);
    CameraManager* cameras = GetCameraManagerPtr();
    Camera* current = cameras != nullptr ? cameras->GetCurrentCamera() : nullptr;
    // Drawing needs the current camera as well as particles, because the size limit and the
    // stretching depend on its values.
    if (emitter == nullptr || emitter->GetParticleCount() == 0 || current == nullptr)
        return;
    GfxDevice& device = GetGfxDevice();
    LegacyParticleCamera camera;
    std::copy(device.GetViewMatrix(), device.GetViewMatrix() + 16, camera.view.m_Data);
    if (Transform* cameraTransform = GetComponent<Transform>(current->GetGameObject()))
        camera.forward = RotateVectorByQuat(cameraTransform->GetRotation(), Vector3f(0.0f, 0.0f, 1.0f));
    camera.velocity = current->GetVelocity();
    camera.nearPlaneWidth = current->GetNearPlaneWidth();
    camera.nearClip = current->GetNear();
    camera.orthographic = current->GetOrthographic();

    DynamicVBO* buffer = device.GetDynamicVBO();
    // At most 4 x 16,250 = 65,000 vertices, which stays within the reach of 16-bit indices.
    const uint32_t vertexCount = uint32_t(4 * emitter->GetParticleCount());
    void* vertices = nullptr;
    void* indices = nullptr;
    // Quads are requested with no indices of their own. If no chunk is to be had, nothing is drawn
    // and the device's view matrix has not been touched.
    if (buffer == nullptr || !buffer->GetChunk(kVertexChannelMask, vertexCount, 0, kDrawQuads, &vertices, &indices))
        return;
    // The cast requires that the layout of LegacyParticleVertex matches kVertexChannelMask.
    BuildLegacyParticleQuads(*this, *emitter, camera, static_cast<LegacyParticleVertex*>(vertices));
    buffer->ReleaseChunk(vertexCount, 0);
    const Matrix4x4f view = camera.view;
    // The vertices already contain the view transform, and applying it again would move them
    // twice. The saved matrix is put back after the draw for whatever is rendered next.
    device.SetViewMatrix(Matrix4x4f::identity().m_Data);
    if (const MaterialPropertyBlock* block = GetCustomProperties())
        device.SetMaterialProperties(*block);
    buffer->DrawChunk(channels);
    device.SetViewMatrix(view.m_Data);
}

void RegisterParticleRendererClassID()
{
    RegisterClassCallbacks(ParticleRenderer::kClassID, [] { RegisterEngineClass<ParticleRenderer>(); }, nullptr, nullptr, nullptr);
}
