#pragma once

// A height field of our physics kit: a grid of rows × columns samples (rows along the shape's x,
// columns along its z), each a signed 16-bit height with a material byte per triangle of the cell
// it starts and the tessellation flag. Every cell is split into two triangles from corner
// (row, column) to (row + 1, column + 1) (the flag is always set by the engine; a clear flag would
// split the other way and is taken as set). Shapes made on it scale the heights, rows and columns;
// sample (0, 0) at height 0 lies at the shape's origin. Its own 16-bit copy feeds the rigid-body
// library's height-field shape for contacts and sweeps, and an exact cell walk answers rays. Made,
// reloaded, written by rectangles and released on the main thread; the shapes built on it must be
// remade after a reload that changes its size.

#include <cstdint>
#include <memory>
#include <vector>

#include "External/Physics/PhysicsTypes.h"

class btCollisionShape;

// The 4-byte sample: height, then the two triangles' material bytes (bit 7 of the first is the
// tessellation flag).
struct PhysicsHeightFieldSample
{
    int16_t height;
    uint8_t materialIndex0;
    uint8_t materialIndex1;
};

static_assert(sizeof(PhysicsHeightFieldSample) == 4);

constexpr uint8_t kPhysicsHeightFieldTessellationFlag = 0x80;

struct PhysicsHeightFieldDescription
{
    int rows = 0;
    int columns = 0;
    // rows × columns samples, sample (row, column) at row·columns + column.
    const PhysicsHeightFieldSample* samples = nullptr;
    float convexEdgeThreshold = 4.0f;
    float thickness = 0.0f;
    // At least 2 × 2 samples and the block.
    bool IsValid() const { return rows >= 2 && columns >= 2 && samples != nullptr && int64_t(rows) * columns <= (int64_t(1) << 28); }
};

class PhysicsHeightField
{
public:
    PhysicsHeightField() = default;
    ~PhysicsHeightField();
    PhysicsHeightField(const PhysicsHeightField&) = delete;
    PhysicsHeightField& operator=(const PhysicsHeightField&) = delete;

    // Null for an invalid description.
    static std::unique_ptr<PhysicsHeightField> Create(const PhysicsHeightFieldDescription& description);
    // Replaces every sample (and the size); false, unchanged, for an invalid description.
    bool LoadFromDescription(const PhysicsHeightFieldDescription& description);
    // Overwrites the rectangle of rows × columns samples starting at (startRow, startColumn), read
    // from a block whose rows are rowStride bytes apart; false, unchanged, when it is not inside.
    bool ModifySamples(int startRow, int startColumn, int rows, int columns, int rowStride, const PhysicsHeightFieldSample* block);

    int GetRows() const { return m_Rows; }
    int GetColumns() const { return m_Columns; }
    int16_t GetHeight(int row, int column) const { return m_Heights[size_t(column) * size_t(m_Rows) + size_t(row)]; }
    uint8_t GetMaterial(int row, int column, int triangle) const;
    int16_t GetMinHeight() const { return m_MinHeight; }
    int16_t GetMaxHeight() const { return m_MaxHeight; }

    // In the shape's frame with the shape's scales, unit direction: the nearest triangle within
    // maxDistance, from either side; the face index 2·(row·(columns − 1) + column) + triangle
    // (0: the one with corner (row + 1, column)), the normal facing up the surface.
    bool Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance, float heightScale, float rowScale, float columnScale,
                 PhysicsRaycastHit& hit) const;
    bool OverlapsSphere(const Vector3f& centre, float radius, float heightScale, float rowScale, float columnScale) const;
    PhysicsBounds GetBounds(float heightScale, float rowScale, float columnScale) const;

    // Kit internals: the rigid-body library's shape over the copy, sample (0, 0) at height 0 at the
    // returned shape's origin (the library centres its own shape: a compound places it back).
    btCollisionShape* MakeBulletShape(float heightScale, float rowScale, float columnScale) const;

private:
    void UpdateRange();

    int m_Rows = 0;
    int m_Columns = 0;
    // Column-major (column·rows + row): the library walks its first axis fastest, our rows.
    std::vector<int16_t> m_Heights;
    std::vector<uint8_t> m_Materials; // two per sample, row-major like the description
    int16_t m_MinHeight = 0;
    int16_t m_MaxHeight = 0;
};
