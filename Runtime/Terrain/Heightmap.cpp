/*
 * Keeps a terrain's heights as a square grid of 16-bit samples, stored column by column along x,
 * beside a pyramid of patches holding an error and a height range each. Queries for heights and
 * normals read the grid directly, and patch meshes are filled from it at a chosen level. A change
 * to the grid runs in a fixed order: samples first, then the physics height field if one exists,
 * the colliders built on it, the patch values where needed, and last the owner's users. Error
 * values can be postponed during editing and completed later by ComputeDelayedLod.
 */
#include "Runtime/Terrain/Heightmap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "External/Physics/PhysicsHeightField.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/Serialize/AABBTransfer.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainNeighborLinks.h"
#include "Runtime/Terrain/TerrainPatchStrips.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Samples along one patch side: 16 squares have 17 corners, and adjacent patches share their
// border samples. That is why patch origins advance by 16 and not by 17.
constexpr int kPatchSamples = 17;
// Stored as a patch error, this marks a patch whose real error is still to be computed.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Samples along one side of the grid. One level more doubles the squares, not the samples: level 1
// gives 33, level 2 gives 65, level 5 gives 513.
int SideForLevels(int levels) { return 16 * (1 << levels) + 1; }

Vector3f Blend(const Vector3f& a, const Vector3f& b, float t) { return a + (b - a) * t; }

// The normal of an interior sample from its 3 x 3 block, read straight from the columns (x - 1, x,
// x + 1 at -height, 0, +height from `column`, which points at the sample): the arithmetic of
// GetNormalRespectingNeighbors, with `scale` the height of one step.
inline Vector3f InteriorNormal(const int16_t* column, int height, float scale, const Vector3f& mapScale)
{
    // Samples are stored along y first, so one step in x is `height` elements away. Nothing is
    // range checked here: the caller must make sure that the sample has a neighbour on all four
    // sides.
    const int16_t* left = column - height;
    const int16_t* right = column + height;
    auto L = [&](int b) { return float(left[b]) * scale; };
    auto C = [&](int b) { return float(column[b]) * scale; };
    auto R = [&](int b) { return float(right[b]) * scale; };
    const float dx = (R(-1) + 2.0f * R(0) + R(1) - L(-1) - 2.0f * L(0) - L(1)) / mapScale.x;
    const float dz = (L(1) + 2.0f * C(1) + R(1) - L(-1) - 2.0f * C(-1) - R(-1)) / mapScale.z;
    // The differences are weighted 1, 2, 1 over two spacings, so an even slope rising 0.5 per unit
    // gives dx = 4 and the normal (-4, 5, 0) / sqrt(41). The constant 5 also keeps the length
    // above zero on flat ground.
    return Vector3f(-dx, 5.0f, -dz) / std::sqrt(dx * dx + 25.0f + dz * dz);
}
} // namespace

Heightmap::Heightmap(TerrainData* owner) : m_Owner(owner) {}

// The list is read from its front again on each pass, so ReleaseShape has to take its collider off
// the list for the loop to end. The field goes last because the shapes stand on it.
Heightmap::~Heightmap()
{
    // A collider still built on the field would keep a shape over freed samples.
    while (ListNode<TerrainCollider>* node = m_Colliders.Front())
        node->GetOwner()->ReleaseShape();
    m_HeightField.reset();
}

template<class TransferFunction>
void Heightmap::Transfer(TransferFunction& transfer)
{
    // The order and names of these calls are the stored layout, shared by writing, reading,
    // remapping and the type tree, so a change here changes the format for all four.
    transfer.Transfer(m_Heights, "m_Heights");
    // The 16-bit samples can end off a four-byte boundary: 33 x 33 samples take 2178 bytes.
    // Aligning here keeps the float arrays that follow in step.
    transfer.Align();
    transfer.Transfer(m_PrecomputedError, "m_PrecomputedError");
    transfer.Transfer(m_MinMaxPatchHeights, "m_MinMaxPatchHeights");
    transfer.Transfer(m_DefaultPhysicMaterial, "m_DefaultPhysicMaterial");
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_Levels, "m_Levels");
    TransferVector3(transfer, m_Scale, "m_Scale");
}

// The template body is visible only in this source file, so each transfer type used elsewhere
// needs its instantiation here to link.
template void Heightmap::Transfer(BinaryWriteTransfer& transfer);
template void Heightmap::Transfer(BinaryReadTransfer& transfer);
template void Heightmap::Transfer(PPtrRemapTransfer& transfer);
template void Heightmap::Transfer(TypeTreeTransfer& transfer);

// Counts the doublings of a 17-sample patch that cover the request, with at least one level. The
// division rounds down, so the grid can be smaller than asked: 50 / 17 = 2 gives level 1 and 33
// samples, while 51 / 17 = 3 goes up to 4, level 2 and 65 samples.
int Heightmap::LevelsForRequest(int requested)
{
    const uint32_t n = uint32_t(std::max(requested, 0) / kPatchSamples);
    // The smallest power of two not below n by smearing n − 1 (0 for n = 0).
    uint32_t p = n - 1;
    // For n = 5, p starts as 4 (binary 100), is smeared to 111 and becomes 8 after the increment.
    // For n = 0 the subtraction wraps to all ones and the increment wraps back to 0, so both steps
    // below are skipped and the final maximum supplies level 1.
    p |= p >> 1;
    p |= p >> 2;
    p |= p >> 4;
    p |= p >> 8;
    p |= p >> 16;
    p += 1;
    int levels = -1;
    while (p > 1)
    {
        p >>= 1;
        ++levels;
    }
    if (p == 1)
        ++levels;
    return std::max(levels, 1);
}

// Tells which side length SetResolution would produce for the same request, without touching the
// map or logging a warning.
int Heightmap::GetAdjustedSize(int requested)
{
    return SideForLevels(LevelsForRequest(std::min(requested, kMaxHeightmapResolution)));
}

Vector3f Heightmap::GetSize() const
{
    // x and z of the scale are the spacing between samples, while y is the full height range. A
    // side with 33 samples has 32 gaps, so a spacing of 2 makes it 64 long.
    return Vector3f(m_Scale.x * float(m_Width - 1), m_Scale.y, m_Scale.z * float(m_Height - 1));
}

float Heightmap::GetHeight(int x, int y) const
{
    if (m_Heights.empty())
        return 0.0f;
    // Coordinates beyond the grid take the nearest edge sample. Interpolation at u = 1 and normals
    // at the border rely on this when they ask for x + 1 or x - 1.
    x = std::clamp(x, 0, m_Width - 1);
    y = std::clamp(y, 0, m_Height - 1);
    return float(m_Heights[size_t(x) * size_t(m_Height) + size_t(y)]) * (m_Scale.y / float(kMaxHeightmapValue));
}

// The sample (x, y) at or below the normalised point and the fractions (tx, ty) beyond it.
void Heightmap::SplitNormalized(float u, float v, int& x, int& y, float& tx, float& ty) const
{
    const float fx = u * float(m_Width - 1);
    const float fy = v * float(m_Height - 1);
    // The conversion truncates: with 33 samples, u = 0.3 gives fx = 9.6, so x = 9 and tx = 0.6. At
    // u = 1 the result is x = 32 with tx = 0, and the sample at x + 1 then carries no weight.
    x = int(fx);
    y = int(fy);
    tx = fx - float(x);
    ty = fy - float(y);
}

float Heightmap::GetInterpolatedHeight(float u, float v) const
{
    int x, y;
    float tx, ty;
    SplitNormalized(u, v, x, y, tx, ty);
    const float h00 = GetHeight(x, y);
    const float h11 = GetHeight(x + 1, y + 1);
    // The split of every grid square from (x, y) to (x + 1, y + 1), as the patch meshes draw it.
    if (tx > ty)
    {
        const float h10 = GetHeight(x + 1, y);
        return h00 + (h10 - h00) * tx + (h11 - h10) * ty;
    }
    const float h01 = GetHeight(x, y + 1);
    return h00 + (h01 - h00) * ty + (h11 - h01) * tx;
}

Vector3f Heightmap::GetNormal(int x, int y) const { return GetNormalRespectingNeighbors(x, y, nullptr); }

Vector3f Heightmap::GetInterpolatedNormal(float u, float v) const
{
    NormalCell cell;
    return GetInterpolatedNormal(u, v, cell);
}

// Keeps the four corner normals in `cell`, so successive queries inside one grid square only
// blend. The cell records just the square's coordinates: use it with a single height map, and
// start a fresh one after the heights or the scale change.
Vector3f Heightmap::GetInterpolatedNormal(float u, float v, NormalCell& cell) const
{
    int x, y;
    float tx, ty;
    SplitNormalized(u, v, x, y, tx, ty);
    // Negative coordinates are recomputed each time, so they can't match a cell by accident.
    if (x != cell.x || y != cell.y || x < 0 || y < 0)
    {
        cell.x = x;
        cell.y = y;
        cell.corners[0] = GetNormal(x, y);
        cell.corners[1] = GetNormal(x + 1, y);
        cell.corners[2] = GetNormal(x, y + 1);
        cell.corners[3] = GetNormal(x + 1, y + 1);
    }
    const Vector3f bottom = Blend(cell.corners[0], cell.corners[1], tx);
    const Vector3f top = Blend(cell.corners[2], cell.corners[3], tx);
    // Blending unit vectors shortens them, so the result is brought back to unit length; a zero
    // vector is returned as it is to avoid a division by zero.
    const Vector3f normal = Blend(bottom, top, ty);
    const float length = Magnitude(normal);
    return length != 0.0f ? normal / length : normal;
}

float Heightmap::GetSteepness(float u, float v) const
{
    // Rounding can leave y slightly above 1, for which acos would return NaN. The result is in
    // degrees: y = 0.5 gives 60.
    const float up = std::clamp(GetInterpolatedNormal(u, v).y, -1.0f, 1.0f);
    return std::acos(up) * 0.5f / float(M_PI) * 360.0f;
}

// Steps to the neighbour in x first and then in y from the terrain reached, so a corner sample
// comes from the diagonal terrain through two links. Where a link or its height map is absent, the
// coordinate stays outside and GetHeight clamps it to the edge.
float Heightmap::GetHeightRespectingNeighbors(int x, int y, const TerrainNeighborLinks* links) const
{
    const Heightmap* map = this;
    if (links != nullptr)
    {
        if (x < 0 && links->left != nullptr && links->left->heightmap != nullptr)
        {
            links = links->left;
            map = links->heightmap;
            // Adjoining terrains share their border samples, so -1 here is the neighbour's last
            // sample but one: 31 for a width of 33. The neighbour's width counts, so the map is
            // switched before the addition.
            x += map->m_Width - 1;
        }
        else if (x >= map->m_Width && links->right != nullptr && links->right->heightmap != nullptr)
        {
            // Going right, the width of the map being left counts, so the subtraction precedes the
            // switch: with 33 samples, x = 33 becomes 1, as the neighbour's sample 0 is this map's
            // sample 32.
            x -= map->m_Width - 1;
            links = links->right;
            map = links->heightmap;
        }
        if (y < 0 && links->bottom != nullptr && links->bottom->heightmap != nullptr)
        {
            links = links->bottom;
            map = links->heightmap;
            y += map->m_Height - 1;
        }
        else if (y >= map->m_Height && links->top != nullptr && links->top->heightmap != nullptr)
        {
            y -= map->m_Height - 1;
            links = links->top;
            map = links->heightmap;
        }
    }
    return map->GetHeight(x, y);
}

Vector3f Heightmap::GetNormalRespectingNeighbors(int x, int y, const TerrainNeighborLinks* links) const
{
    if (x >= 1 && y >= 1 && x + 1 < m_Width && y + 1 < m_Height && !m_Heights.empty())
        // Every sample of the block is this map's own: no clamp and no neighbour applies.
        return InteriorNormal(m_Heights.data() + size_t(x) * size_t(m_Height) + size_t(y), m_Height, m_Scale.y / float(kMaxHeightmapValue), m_Scale);
    // Border samples go through the links, so that two linked terrains derive matching normals
    // along their common edge. Keep the order of the terms equal to InteriorNormal, so that both
    // paths round alike.
    auto H = [&](int a, int b) { return GetHeightRespectingNeighbors(a, b, links); };
    const float dx = (H(x + 1, y - 1) + 2.0f * H(x + 1, y) + H(x + 1, y + 1) - H(x - 1, y - 1) - 2.0f * H(x - 1, y) - H(x - 1, y + 1)) / m_Scale.x;
    const float dz = (H(x - 1, y + 1) + 2.0f * H(x, y + 1) + H(x + 1, y + 1) - H(x - 1, y - 1) - 2.0f * H(x, y - 1) - H(x + 1, y - 1)) / m_Scale.z;
    return Vector3f(-dx, 5.0f, -dz) / std::sqrt(dx * dx + 25.0f + dz * dz);
}

// Fills the vertices of one patch, taking each 2^level-th sample. Positions are relative to the
// terrain, not to the patch, and texture coordinates run from 0 to 1 over the whole terrain. The
// patch coordinates must lie within the level, since samples are read without a range check.
void Heightmap::UpdatePatchMesh(Mesh& mesh, int px, int py, int level, const TerrainNeighborLinks* links) const
{
    // Position, normal and the first texture coordinate, beside whatever the mesh has.
    constexpr uint32_t kPatchChannels = (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal) | (1u << kShaderChannelTexCoord0);
    MeshResizeVertices(mesh, kPatchVertexCount, mesh.m_VertexData.GetChannelMask() | kPatchChannels);
    StridedChannelIterator<Vector3f> positions = GetVector3ChannelIterator(mesh.m_VertexData, kShaderChannelVertex);
    StridedChannelIterator<Vector3f> normals = GetVector3ChannelIterator(mesh.m_VertexData, kShaderChannelNormal);
    StridedChannelIterator<Vector2f> uvs = GetVector2ChannelIterator(mesh.m_VertexData, kShaderChannelTexCoord0);
    const int s = 1 << level;
    const float heightScale = m_Scale.y / float(kMaxHeightmapValue);
    const float stepU = 1.0f / float(m_Width - 1);
    const float stepV = 1.0f / float(m_Height - 1);
    for (int i = 0; i < kPatchVertexSide; ++i)
        for (int j = 0; j < kPatchVertexSide; ++j)
        {
            const uint32_t v = uint32_t(kPatchVertexSide * i + j);
            // At level 1, px = 1 and i = 3 read grid column (16 + 3) * 2 = 38.
            const int gx = (16 * px + i) * s;
            const int gy = (16 * py + j) * s;
            const int16_t* sample = m_Heights.data() + size_t(gx) * size_t(m_Height) + size_t(gy);
            positions[v] = Vector3f(float(s) * (float(16 * px + i) * m_Scale.x), heightScale * float(*sample), float(s) * (float(16 * py + j) * m_Scale.z));
            if (!uvs.IsNull())
                uvs[v] = Vector2f(float(16 * px * s) / float(m_Width - 1) + float(s) * stepU * float(i),
                                  float(16 * py * s) / float(m_Height - 1) + float(s) * stepV * float(j));
            // Normals use the adjacent full-resolution samples at every level, so a vertex keeps
            // its normal when the patch changes level.
            if (!normals.IsNull())
                normals[v] = gx >= 1 && gy >= 1 && gx + 1 < m_Width && gy + 1 < m_Height ? InteriorNormal(sample, m_Height, heightScale, m_Scale)
                                                                                          : GetNormalRespectingNeighbors(gx, gy, links);
        }
    // The bounds come from the stored height range, so UpdatePatchMinMax must have run since the
    // heights last changed.
    MeshSetBounds(mesh, GetPatchBounds(px, py, level));
    MeshMarkDataChanged(mesh, kPatchChannels, false);
}

// The strip is chosen by the edge mask alone and refers to vertices in the order UpdatePatchMesh
// writes them; a change to that numbering has to be made in the strips too.
void Heightmap::UpdatePatchIndices(Mesh& mesh, int edgeMask)
{
    const std::vector<uint16_t>& strip = GetPatchIndexStrip(edgeMask);
    MeshSetIndicesChecked(mesh, strip.data(), uint32_t(strip.size()), 0, kPrimitiveTriangleStrip, kMeshIndices16Bit | kMeshIndicesWholeRange);
}

bool Heightmap::IsInsideGrid(int xBase, int yBase, int width, int height) const
{
    if (xBase < 0 || yBase < 0 || width < 0 || height < 0)
        return false;
    // Adding in 64 bits keeps a huge width from wrapping round and passing. An empty rectangle is
    // accepted, even one starting at the far edge.
    return int64_t(xBase) + width <= m_Width && int64_t(yBase) + height <= m_Height;
}

// Writes heights from 0 to 1 with x running fastest, the transpose of the stored order: in a
// rectangle 3 wide, sample (1, 2) lands at out[2 * 3 + 1] = out[7]. A rectangle outside the grid
// returns false and leaves `out` untouched.
bool Heightmap::GetHeights(int xBase, int yBase, int width, int height, float* out) const
{
    if (!IsInsideGrid(xBase, yBase, width, height))
        return false;
    const float normalise = 1.0f / float(kMaxHeightmapValue);
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j)
            out[size_t(j) * size_t(width) + size_t(i)] = float(m_Heights[size_t(xBase + i) * size_t(m_Height) + size_t(yBase + j)]) * normalise;
    return true;
}

// Sums 4^k over the levels: 5 patches for m_Levels = 1, 1365 for m_Levels = 5.
int Heightmap::GetPatchCount() const
{
    int count = 0;
    for (int k = 0; k <= m_Levels; ++k)
        count += 1 << (2 * k);
    return count;
}

// Patches are numbered from the finest level to the single coarsest one, by rows of px within a
// level. With m_Levels = 2, level 0 takes 0 to 15, and patch (1, 1) of level 1 is 16 + 1 + 1 * 2 =
// 19.
int Heightmap::GetPatchIndex(int px, int py, int level) const
{
    int index = 0;
    for (int k = 0; k < level; ++k)
        index += 1 << (2 * (m_Levels - k));
    return index + px + py * (1 << (m_Levels - level));
}

AABB Heightmap::GetPatchBounds(int px, int py, int level) const
{
    const int index = GetPatchIndex(px, py, level);
    const float step = float(16 * (1 << level));
    const Vector3f min(float(px) * step * m_Scale.x, m_Scale.y * m_MinMaxPatchHeights[size_t(2 * index)], float(py) * step * m_Scale.z);
    const Vector3f max(float(px + 1) * step * m_Scale.x, m_Scale.y * m_MinMaxPatchHeights[size_t(2 * index + 1)], float(py + 1) * step * m_Scale.z);
    AABB bounds;
    bounds.SetMinMax(min, max);
    return bounds;
}

int16_t Heightmap::QuantizeHeight(float value)
{
    // Rounds to the nearest step: 0.5 becomes 16383.5 and is cut to 16383.
    const float s = value * float(kMaxHeightmapValue) + 0.5f;
    // NaN gives 0.
    float truncated = s >= 0.0f ? std::trunc(s) : std::trunc(s - 0.99999994f);
    // The negated test catches NaN along with negative values; a plain `truncated < 0` would let
    // NaN reach the integer conversion.
    if (!(truncated >= 0.0f))
        truncated = 0.0f;
    return int16_t(std::min(truncated, float(kMaxHeightmapValue)));
}

// Leaves a flat map whose zero errors and ranges are already right, so no recompute is needed. The
// scale, the physics field and the users are left to the caller. m_Levels has to be set first
// because GetPatchCount reads it.
void Heightmap::ResetToLevels(int levels)
{
    m_Levels = levels;
    m_Width = m_Height = SideForLevels(levels);
    m_Heights.assign(size_t(m_Width) * size_t(m_Height), 0);
    const int patches = GetPatchCount();
    m_PrecomputedError.assign(size_t(patches), 0.0f);
    m_MinMaxPatchHeights.assign(size_t(2 * patches), 0.0f);
}

// Discards all heights. The sample spacing stays, so the terrain's extent changes with the
// resolution: going from 33 to 65 samples at spacing 2 takes it from 64 to 128 until SetSize is
// called.
void Heightmap::SetResolution(int requested)
{
    if (requested > kMaxHeightmapResolution)
    {
        char message[160];
        std::snprintf(message, sizeof(message), "Heightmap resolution %d is more than the largest, %d; %d is used", requested, kMaxHeightmapResolution,
                      kMaxHeightmapResolution);
        WarningStringObject(message, m_Owner != nullptr ? m_Owner->GetInstanceID() : 0);
        requested = kMaxHeightmapResolution;
    }
    ResetToLevels(LevelsForRequest(requested));
    GridChanged();
    NotifyOwner(kTerrainChangedHeightmap);
}

void Heightmap::SetSize(const Vector3f& size)
{
    m_Scale = Vector3f(size.x / float(m_Width - 1), size.y, size.z / float(m_Height - 1));
    // Patch errors are in scaled height units, so a new height scale makes all of them stale.
    RecomputeLod(0, 0, m_Width, m_Height, false);
    GridChanged();
    NotifyOwner(kTerrainChangedHeightmap);
}

// Takes values in the layout GetHeights returns, so a block can be read, edited and put back.
// Values outside 0 to 1 are clamped. With delayLod the errors are only marked, and
// ComputeDelayedLod must follow to fill them in.
bool Heightmap::SetHeights(int xBase, int yBase, int width, int height, const float* values, bool delayLod)
{
    if (!IsInsideGrid(xBase, yBase, width, height))
        return false;
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j)
            m_Heights[size_t(xBase + i) * size_t(m_Height) + size_t(yBase + j)] = QuantizeHeight(values[size_t(j) * size_t(width) + size_t(i)]);
    // One rectangle write into the kit's field: row xBase + i, column yBase + j at i·height + j.
    if (m_HeightField != nullptr && width > 0 && height > 0)
    {
        std::vector<PhysicsHeightFieldSample> block(size_t(width) * size_t(height));
        for (int i = 0; i < width; ++i)
            for (int j = 0; j < height; ++j)
                block[size_t(i) * size_t(height) + size_t(j)] = MakeSample(m_Heights[size_t(xBase + i) * size_t(m_Height) + size_t(yBase + j)]);
        // The stride is given in bytes: one row holds `height` samples of four bytes.
        m_HeightField->ModifySamples(xBase, yBase, width, height, height * 4, block.data());
        RecreateColliders();
    }
    RecomputeLod(xBase, yBase, width, height, delayLod);
    NotifyOwner(delayLod ? kTerrainChangedDelayedHeightmap : kTerrainChangedHeightmap);
    return true;
}

// Finishes what delayed SetHeights calls left open and returns the indices of the patches it
// completed, in ascending order. It notifies nobody, so the caller has to act on the list.
std::vector<int> Heightmap::ComputeDelayedLod()
{
    std::vector<int> changed;
    for (int level = 0; level <= m_Levels; ++level)
    {
        const int side = 1 << (m_Levels - level);
        for (int py = 0; py < side; ++py)
            for (int px = 0; px < side; ++px)
            {
                const int index = GetPatchIndex(px, py, level);
                if (m_PrecomputedError[size_t(index)] != kInfinity)
                    continue;
                m_PrecomputedError[size_t(index)] = ComputePatchError(px, py, level);
                UpdatePatchMinMax(px, py, level);
                changed.push_back(index);
            }
    }
    return changed;
}

// Refreshes the patches that overlap or touch the rectangle. With `delayed` only the costly error
// is put off; the height range is still updated, so bounds stay current while editing.
void Heightmap::RecomputeLod(int xBase, int yBase, int width, int height, bool delayed)
{
    for (int level = 0; level <= m_Levels; ++level)
    {
        const int side = 1 << (m_Levels - level);
        const int64_t span = int64_t(kPatchSamples) << level;
        for (int py = 0; py < side; ++py)
        {
            const int64_t y0 = int64_t(16 * py) << level;
            // The limits are inclusive and the span is 17 rather than 16 samples, so patches
            // sharing a border are both refreshed. At level 0, a change to sample 16 alone reaches
            // the patches starting at 0 and 16, but not the one at 32.
            if (y0 > int64_t(yBase) + height || y0 + span < yBase)
                continue;
            for (int px = 0; px < side; ++px)
            {
                const int64_t x0 = int64_t(16 * px) << level;
                if (x0 > int64_t(xBase) + width || x0 + span < xBase)
                    continue;
                const int index = GetPatchIndex(px, py, level);
                m_PrecomputedError[size_t(index)] = delayed ? kInfinity : ComputePatchError(px, py, level);
                UpdatePatchMinMax(px, py, level);
            }
        }
    }
}

// Returns the largest height difference, in scaled units, between the full-resolution samples and
// a bilinear surface through the patch's 17 x 17 samples. Level 0 uses every sample and has no
// error. Each higher level visits about the whole grid when all its patches are computed, which is
// the work delaying avoids.
float Heightmap::ComputePatchError(int px, int py, int level) const
{
    if (level == 0)
        return 0.0f;
    const int stride = 1 << level;
    const float scale = m_Scale.y / float(kMaxHeightmapValue);
    float coarse[kPatchSamples][kPatchSamples];
    for (int i = 0; i < kPatchSamples; ++i)
        for (int j = 0; j < kPatchSamples; ++j)
            coarse[i][j] = scale * float(m_Heights[size_t((16 * px + i) * stride) * size_t(m_Height) + size_t((16 * py + j) * stride)]);

    const float toCoarse = 1.0f / float(kPatchSamples * stride);
    const int fine = 16 * stride;
    const int x0 = 16 * px * stride;
    const int y0 = 16 * py * stride;
    float error = 0.0f;
    for (int i = 0; i <= fine; ++i)
    {
        // This is i / stride: at level 1, i = 3 lies at 1.5, halfway between coarse samples 1 and
        // 2. The last sample gives 16, so both indices are held to 16 to stay inside the array.
        const float cx = (float(i) * toCoarse) * float(kPatchSamples);
        const int a = std::min(int(cx), 16);
        const float s = cx - float(a);
        const int a1 = std::min(a + 1, 16);
        for (int j = 0; j <= fine; ++j)
        {
            const float cy = (float(j) * toCoarse) * float(kPatchSamples);
            const int b = std::min(int(cy), 16);
            const float t = cy - float(b);
            const int b1 = std::min(b + 1, 16);
            const float interpolated = (1.0f - s) * (1.0f - t) * coarse[a][b] + s * (1.0f - t) * coarse[a1][b] + (1.0f - s) * t * coarse[a][b1] +
                                       s * t * coarse[a1][b1];
            error = std::max(error, std::fabs(interpolated - GetHeight(x0 + i, y0 + j)));
        }
    }
    return error;
}

// Looks only at the samples this level uses, so a peak between them is not in the range. At level
// 0 every sample of the patch counts.
void Heightmap::UpdatePatchMinMax(int px, int py, int level)
{
    const int stride = 1 << level;
    int low = kMaxHeightmapValue;
    int high = 0;
    for (int i = 0; i < kPatchSamples; ++i)
        for (int j = 0; j < kPatchSamples; ++j)
        {
            const int value = m_Heights[size_t((16 * px + i) * stride) * size_t(m_Height) + size_t((16 * py + j) * stride)];
            low = std::min(low, value);
            high = std::max(high, value);
        }
    const int index = GetPatchIndex(px, py, level);
    // The normalised heights themselves: the same as the scaled height over the scale, also for a
    // height scale of 0.
    m_MinMaxPatchHeights[size_t(2 * index)] = float(low) / float(kMaxHeightmapValue);
    m_MinMaxPatchHeights[size_t(2 * index + 1)] = float(high) / float(kMaxHeightmapValue);
}

// Falls back to index 0 when no material is set or the material has no valid index.
int Heightmap::GetMaterialIndex() const
{
    const PhysicMaterial* material = m_DefaultPhysicMaterial;
    return material != nullptr && material->GetMaterialIndex() >= 0 ? material->GetMaterialIndex() : 0;
}

PhysicsHeightFieldSample Heightmap::MakeSample(int16_t height) const
{
    // The index is cut to its low seven bits, so 130 becomes 2. Both material bytes get the same
    // index, and the first also carries the flag.
    const uint8_t material = uint8_t(GetMaterialIndex() & 0x7F);
    return PhysicsHeightFieldSample{height, uint8_t(material | kPhysicsHeightFieldTessellationFlag), material};
}

namespace
{
// The samples of the description, in the heights' order; they live as long as the vector.
PhysicsHeightFieldDescription Describe(const Heightmap& map, std::vector<PhysicsHeightFieldSample>& samples,
                                       PhysicsHeightFieldSample (Heightmap::*make)(int16_t) const)
{
    samples.resize(map.GetHeights().size());
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = (map.*make)(map.GetHeights()[i]);
    PhysicsHeightFieldDescription description;
    // Rows of the field run along x because the heights are stored one x column after another;
    // this lets the samples be passed on without reordering.
    description.rows = map.GetWidth();
    description.columns = map.GetHeight();
    description.samples = samples.data();
    return description;
}
} // namespace

// Can be called repeatedly: an existing field is reloaded in place, so its address stays the same
// for whatever refers to it.
void Heightmap::CreateHeightField()
{
    if (m_HeightField != nullptr)
    {
        UpdateHeightField();
        return;
    }
    // Declared here because the description only points into this vector, which must outlive the
    // call.
    std::vector<PhysicsHeightFieldSample> samples;
    m_HeightField = PhysicsHeightField::Create(Describe(*this, samples, &Heightmap::MakeSample));
}

// Does nothing until CreateHeightField has run, so a map without physics pays nothing for grid
// changes.
void Heightmap::UpdateHeightField()
{
    if (m_HeightField == nullptr)
        return;
    std::vector<PhysicsHeightFieldSample> samples;
    m_HeightField->LoadFromDescription(Describe(*this, samples, &Heightmap::MakeSample));
}

void Heightmap::RecreateColliders()
{
    // A walk that survives colliders unlinking and relinking themselves while they rebuild.
    std::vector<TerrainCollider*> colliders;
    for (TerrainCollider* collider : m_Colliders)
        colliders.push_back(collider);
    // The copied pointers require that rebuilding one collider does not destroy another.
    for (TerrainCollider* collider : colliders)
        collider->CreateShape(nullptr);
}

void Heightmap::AwakeHeightField()
{
    // The field has to exist before the colliders build their shapes on it.
    CreateHeightField();
    RecreateColliders();
}

// To be called after the samples or the scale change as a whole. It refreshes an existing field
// but does not create one.
void Heightmap::GridChanged()
{
    UpdateHeightField();
    RecreateColliders();
}

void Heightmap::NotifyOwner(int flags)
{
    if (m_Owner != nullptr)
        m_Owner->NotifyUsers(flags);
}

// Returns true if the loaded arrays fit together. Otherwise it logs the first mismatch, resets to
// a flat map and returns false. It neither reloads the physics field nor notifies users, so a
// field built earlier would keep its old samples.
bool Heightmap::ValidateAfterLoad(const char* terrainName, int instanceID)
{
    const char* field = nullptr;
    std::string detail;
    int levels = -1;
    // Accepts only the sides for levels 1 to 8, 33 to 4097 samples. The order of the checks below
    // matters: m_Levels is confirmed before GetPatchCount shifts by it, and the sample values are
    // scanned only once the sizes agree.
    for (int l = 1; l <= 8 && levels < 0; ++l)
        if (m_Width == SideForLevels(l))
            levels = l;
    if (levels < 0)
        field = "m_Width";
    else if (m_Height != m_Width)
        field = "m_Height";
    else if (m_Levels != levels)
        field = "m_Levels";
    else if (m_Heights.size() != size_t(m_Width) * size_t(m_Height))
        field = "m_Heights";
    else if (m_PrecomputedError.size() != size_t(GetPatchCount()))
        field = "m_PrecomputedError";
    else if (m_MinMaxPatchHeights.size() != 2 * size_t(GetPatchCount()))
        field = "m_MinMaxPatchHeights";
    else if (!std::isfinite(m_Scale.x) || !std::isfinite(m_Scale.y) || !std::isfinite(m_Scale.z))
        field = "m_Scale";
    else
    {
        for (int16_t value : m_Heights)
            if (value < 0 || value > kMaxHeightmapValue)
            {
                field = "m_Heights";
                detail = " holds a value outside 0 to 32766";
                break;
            }
    }
    if (field == nullptr)
        return true;
    if (detail.empty())
        detail = " does not match a square grid of 16·2^L + 1 samples";
    const std::string message = "Terrain data '" + std::string(terrainName) + "' has a damaged height map: " + field + detail +
                                "; a flat 33 x 33 height map is used";
    ErrorStringObject(message.c_str(), instanceID);
    ResetToLevels(1);
    if (std::string(field) == "m_Scale")
        m_Scale = Vector3f(1.0f, 1.0f, 1.0f);
    return false;
}
