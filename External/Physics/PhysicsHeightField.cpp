/*
 * Stores a grid of heights with two materials per sample, answers ray and sphere queries on its
 * surface and builds a Bullet shape from it. Rows run along x and columns along z, and the scales
 * come with each call, so one field can serve several sizes. Heights are stored with the row
 * varying fastest, as Bullet reads them, but materials with the column varying fastest. Loading
 * and modifying both end in UpdateRange, because the bounds and the Bullet shape depend on the
 * height range. The Bullet shape reads the heights in place, so the field has to outlive it.
 */
#include "External/Physics/PhysicsHeightField.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "External/Physics/PhysicsMeshGeometry.h"

namespace
{
// The height-field shape inside a compound that moves it back from the library's centring; both
// are deleted together.
class HeightFieldCompound : public btCompoundShape
{
public:
    // No bounding tree is asked for, as there is a single child. A Bullet compound does not own
    // its children, hence the separate pointer for the destructor.
    HeightFieldCompound(btHeightfieldTerrainShape* inner, const btVector3& offset) : btCompoundShape(false, 1), m_Inner(inner)
    {
        btTransform transform;
        transform.setIdentity();
        transform.setOrigin(offset);
        addChildShape(transform, inner);
    }
    ~HeightFieldCompound() override { delete m_Inner; }

private:
    btHeightfieldTerrainShape* m_Inner;
};

} // namespace

PhysicsHeightField::~PhysicsHeightField() = default;

std::unique_ptr<PhysicsHeightField> PhysicsHeightField::Create(const PhysicsHeightFieldDescription& description)
{
    auto field = std::make_unique<PhysicsHeightField>();
    if (!field->LoadFromDescription(description))
        return nullptr;
    return field;
}

bool PhysicsHeightField::LoadFromDescription(const PhysicsHeightFieldDescription& description)
{
    // Tested before any member changes, so a refused description leaves the field's earlier data
    // in place.
    if (!description.IsValid())
        return false;
    m_Rows = description.rows;
    m_Columns = description.columns;
    const size_t count = size_t(m_Rows) * size_t(m_Columns);
    m_Heights.resize(count);
    m_Materials.resize(2 * count);
    for (int row = 0; row < m_Rows; ++row)
        for (int column = 0; column < m_Columns; ++column)
        {
            const PhysicsHeightFieldSample& sample = description.samples[size_t(row) * size_t(m_Columns) + size_t(column)];
            // With 3 rows and 4 columns, row 1, column 2 has its height at 2 * 3 + 1 = 7 and its
            // materials at 2 * (1 * 4 + 2) = 12 and 13.
            m_Heights[size_t(column) * size_t(m_Rows) + size_t(row)] = sample.height;
            // The mask keeps the low seven bits as the material index.
            m_Materials[2 * (size_t(row) * size_t(m_Columns) + size_t(column))] = sample.materialIndex0 & 0x7F;
            m_Materials[2 * (size_t(row) * size_t(m_Columns) + size_t(column)) + 1] = sample.materialIndex1 & 0x7F;
        }
    UpdateRange();
    return true;
}

bool PhysicsHeightField::ModifySamples(int startRow, int startColumn, int rows, int columns, int rowStride, const PhysicsHeightFieldSample* block)
{
    // The sums are made in 64 bits so that a large start plus count cannot wrap past the test. An
    // empty block passes even with a null pointer; otherwise the stride is in bytes, at 4 per
    // sample, so 3 columns need at least 12.
    if (startRow < 0 || startColumn < 0 || rows < 0 || columns < 0 || int64_t(startRow) + rows > m_Rows || int64_t(startColumn) + columns > m_Columns ||
        (rows > 0 && columns > 0 && (block == nullptr || int64_t(rowStride) < int64_t(columns) * 4)))
        return false;
    for (int r = 0; r < rows; ++r)
    {
        const auto* line = reinterpret_cast<const PhysicsHeightFieldSample*>(reinterpret_cast<const uint8_t*>(block) + size_t(r) * size_t(rowStride));
        for (int c = 0; c < columns; ++c)
        {
            const int row = startRow + r;
            const int column = startColumn + c;
            m_Heights[size_t(column) * size_t(m_Rows) + size_t(row)] = line[c].height;
            m_Materials[2 * (size_t(row) * size_t(m_Columns) + size_t(column))] = line[c].materialIndex0 & 0x7F;
            m_Materials[2 * (size_t(row) * size_t(m_Columns) + size_t(column)) + 1] = line[c].materialIndex1 & 0x7F;
        }
    }
    // The whole grid is scanned again, since the block may have overwritten the old lowest or
    // highest sample.
    UpdateRange();
    return true;
}

void PhysicsHeightField::UpdateRange()
{
    const auto range = std::minmax_element(m_Heights.begin(), m_Heights.end());
    m_MinHeight = *range.first;
    m_MaxHeight = *range.second;
}

uint8_t PhysicsHeightField::GetMaterial(int row, int column, int triangle) const
{
    return m_Materials[2 * (size_t(row) * size_t(m_Columns) + size_t(column)) + size_t(triangle & 1)];
}

PhysicsBounds PhysicsHeightField::GetBounds(float heightScale, float rowScale, float columnScale) const
{
    // A negative scale swaps the two ends, so they are ordered afterwards: heights 10 to 50 at
    // -0.5 give -5 and -25.
    const float a = float(m_MinHeight) * heightScale;
    const float b = float(m_MaxHeight) * heightScale;
    PhysicsBounds bounds;
    bounds.min = Vector3f(std::min(0.0f, float(m_Rows - 1) * rowScale), std::min(a, b), std::min(0.0f, float(m_Columns - 1) * columnScale));
    bounds.max = Vector3f(std::max(0.0f, float(m_Rows - 1) * rowScale), std::max(a, b), std::max(0.0f, float(m_Columns - 1) * columnScale));
    return bounds;
}

bool PhysicsHeightField::Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance, float heightScale, float rowScale,
                                 float columnScale, PhysicsRaycastHit& hit) const
{
    // A cell needs two rows and two columns. The negated comparisons also refuse NaN, which a
    // plain <= 0 would let through.
    if (m_Rows < 2 || m_Columns < 2 || !(rowScale > 0.0f) || !(columnScale > 0.0f) || !(maxDistance >= 0.0f))
        return false;
    const PhysicsBounds bounds = GetBounds(heightScale, rowScale, columnScale);
    float enter = 0.0f;
    float leave = maxDistance;
    if (!ClipToBounds(origin, direction, maxDistance, bounds, 1e-4f, enter, leave))
        return false;

    // Walk the cells the ray crosses in the grid's x-z plane between enter and leave, nearest first.
    const Vector3f start = origin + direction * enter;
    // A start on the far border would name a cell past the last: with 5 rows of scale 2, x = 8
    // gives 4, clamped to 3.
    int row = std::clamp(int(std::floor(start.x / rowScale)), 0, m_Rows - 2);
    int column = std::clamp(int(std::floor(start.z / columnScale)), 0, m_Columns - 2);
    const int stepRow = direction.x > 0.0f ? 1 : -1;
    const int stepColumn = direction.z > 0.0f ? 1 : -1;
    const float inf = std::numeric_limits<float>::infinity();
    // The ray length that crosses one cell; infinity for an axis the ray does not move along, so
    // its border is never the nearer one.
    const float deltaRow = direction.x != 0.0f ? rowScale / std::fabs(direction.x) : inf;
    const float deltaColumn = direction.z != 0.0f ? columnScale / std::fabs(direction.z) : inf;
    // Measured from the origin, not from start, to compare directly with leave. At scale 2, row 1,
    // origin x 0.5 and direction x 0.5, the next border is at (4 - 0.5) / 0.5 = 7 and the one
    // after at 7 + 4 = 11.
    float nextRow = direction.x != 0.0f ? (float(row + (stepRow > 0 ? 1 : 0)) * rowScale - origin.x) / direction.x : inf;
    float nextColumn = direction.z != 0.0f ? (float(column + (stepColumn > 0 ? 1 : 0)) * columnScale - origin.z) / direction.z : inf;

    auto corner = [&](int r, int c) { return Vector3f(float(r) * rowScale, float(GetHeight(r, c)) * heightScale, float(c) * columnScale); };
    for (;;)
    {
        const Vector3f p00 = corner(row, column);
        const Vector3f p10 = corner(row + 1, column);
        const Vector3f p11 = corner(row + 1, column + 1);
        const Vector3f p01 = corner(row, column + 1);
        bool found = false;
        float best = 0.0f;
        for (int triangle = 0; triangle < 2; ++triangle)
        {
            // Both triangles share the diagonal from p00 to p11; OverlapsSphere and the Bullet
            // shape have to split cells the same way.
            const Vector3f& b = triangle == 0 ? p10 : p11;
            const Vector3f& c = triangle == 0 ? p11 : p01;
            float t, u, v;
            if (!RayTriangle(origin, direction, p00, b, c, false, t, u, v) || t > maxDistance || (found && t >= best))
                continue;
            found = true;
            best = t;
            // The reported normal points up whichever side the ray came from.
            Vector3f normal = Cross(c - p00, b - p00);
            if (normal.y < 0.0f)
                normal = -normal;
            hit.distance = t;
            hit.worldImpact = origin + direction * t;
            hit.worldNormal = NormalizeSafe(normal, Vector3f(0.0f, 1.0f, 0.0f));
            // Each row has one cell fewer than columns, and two triangles per cell: with 5
            // columns, row 2, column 3, triangle 1 is 2 * (2 * 4 + 3) + 1 = 23.
            hit.faceID = uint32_t(2 * (int64_t(row) * (m_Columns - 1) + column) + triangle);
            hit.u = u;
            hit.v = v;
        }
        // Cells come in order along the ray, so the nearer hit of this cell is the nearest of all.
        if (found)
            return true;
        // The next cell along the ray, unless the walk has passed the clipped segment.
        if (nextRow < nextColumn)
        {
            if (nextRow > leave)
                return false;
            row += stepRow;
            nextRow += deltaRow;
        }
        else
        {
            // A vertical ray has both borders at infinity and ends up here; the second test stops
            // it even when leave is infinite too.
            if (nextColumn > leave || nextColumn == inf)
                return false;
            column += stepColumn;
            nextColumn += deltaColumn;
        }
        if (row < 0 || row > m_Rows - 2 || column < 0 || column > m_Columns - 2)
            return false;
    }
}

bool PhysicsHeightField::OverlapsSphere(const Vector3f& centre, float radius, float heightScale, float rowScale, float columnScale) const
{
    if (m_Rows < 2 || m_Columns < 2 || !(rowScale > 0.0f) || !(columnScale > 0.0f) || !(radius >= 0.0f))
        return false;
    // The cells under the sphere's square in x and z: at scale 2, centre x 5 and radius 1.5 give
    // rows 1 to 3. A sphere beside the grid leaves low above high, and the loops do not run.
    const int rowLow = std::max(0, int(std::floor((centre.x - radius) / rowScale)));
    const int rowHigh = std::min(m_Rows - 2, int(std::floor((centre.x + radius) / rowScale)));
    const int columnLow = std::max(0, int(std::floor((centre.z - radius) / columnScale)));
    const int columnHigh = std::min(m_Columns - 2, int(std::floor((centre.z + radius) / columnScale)));
    auto corner = [&](int r, int c) { return Vector3f(float(r) * rowScale, float(GetHeight(r, c)) * heightScale, float(c) * columnScale); };
    for (int row = rowLow; row <= rowHigh; ++row)
        for (int column = columnLow; column <= columnHigh; ++column)
        {
            const Vector3f p00 = corner(row, column);
            const Vector3f p11 = corner(row + 1, column + 1);
            // The surface alone counts: a sphere wholly below it, out of reach of the triangles,
            // does not overlap.
            for (const Vector3f& other : {corner(row + 1, column), corner(row, column + 1)})
                if (SqrMagnitude(ClosestPointOnTriangle(centre, p00, other, p11) - centre) <= radius * radius)
                    return true;
        }
    return false;
}

btCollisionShape* PhysicsHeightField::MakeBulletShape(float heightScale, float rowScale, float columnScale) const
{
    // Rows along the library's first axis (x), columns along its second (z); split from (row, column)
    // to (row + 1, column + 1), as the flipped quad edges give.
    const float low = float(m_MinHeight) * heightScale;
    const float high = float(m_MaxHeight) * heightScale;
    auto* inner = new btHeightfieldTerrainShape(m_Rows, m_Columns, m_Heights.data(), heightScale, std::min(low, high), std::max(low, high), 1, true);
    // The height scale already went to the constructor, so y stays at 1 here.
    inner->setLocalScaling(btVector3(rowScale, 1.0f, columnScale));
    // Bullet centres the shape on its box; this puts sample (0, 0) back at x = z = 0 and restores
    // the heights. With 5 rows of scale 2 and heights from 5 to 25, x moves by 4 and y by 15.
    const btVector3 offset(0.5f * float(m_Rows - 1) * rowScale, 0.5f * (low + high), 0.5f * float(m_Columns - 1) * columnScale);
    return new HeightFieldCompound(inner, offset);
}
