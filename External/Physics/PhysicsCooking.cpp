/*
 * Turns mesh descriptions into a stream of words and builds meshes back from such a stream. Both
 * cooking methods check their input and gather the whole mesh before the first store, so a refused
 * description leaves the stream as it was. Both creating methods go through ReadMesh, whose field
 * order has to match what cooking stores. A triangle mesh keeps its vertices as given, while a
 * convex mesh stores the corners of the computed hull instead of the input points.
 */
#include "External/Physics/PhysicsCooking.h"

#include "External/Physics/PhysicsAllocator.h"
#include "External/Physics/PhysicsConvexMesh.h"
#include "External/Physics/PhysicsTriangleMesh.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <LinearMath/btConvexHullComputer.h>

#include <cmath>
#include <cstring>

namespace
{
// The description's points, read with their stride; false for a missing array or a non-finite point.
bool ReadPoints(const void* points, uint32_t count, uint32_t stride, std::vector<Vector3f>& out)
{
    // A stride smaller than a point would make neighbours overlap; a larger one steps over
    // whatever lies between them.
    if (points == nullptr || count == 0 || stride < sizeof(Vector3f))
        return false;
    out.resize(count);
    const uint8_t* at = static_cast<const uint8_t*>(points);
    for (uint32_t i = 0; i < count; ++i, at += stride)
    {
        // Copied bytewise, since the stride need not keep the points aligned for floats.
        std::memcpy(&out[i], at, sizeof(Vector3f));
        if (!IsFinite(out[i]))
            return false;
    }
    return true;
}

void StoreMesh(PhysicsMemoryStream& out, const std::vector<Vector3f>& vertices, const std::vector<uint32_t>& indices)
{
    // The second count is in triangles: 36 indices are stored as 12, and ReadMesh multiplies by 3
    // again.
    out.StoreDword(uint32_t(vertices.size())).StoreDword(uint32_t(indices.size() / 3));
    out.StoreBuffer(vertices.data(), uint32_t(vertices.size() * sizeof(Vector3f)));
    out.StoreBuffer(indices.data(), uint32_t(indices.size() * sizeof(uint32_t)));
}

bool Refuse(const char* kind, const std::string& problem)
{
    ErrorString(Format("The cooked %s cannot be read: %s", kind, problem.c_str()).c_str());
    return false;
}

// The header after the tag and version, the vertices and the indices, every count checked.
bool ReadMesh(PhysicsMemoryStream& in, const char* kind, uint32_t tag, bool withFlags, uint32_t& flags, std::vector<Vector3f>& vertices,
              std::vector<uint32_t>& indices)
{
    // The two ReadDword calls below have no check of their own, so their eight bytes are asked for
    // up front.
    if (in.GetBytesLeft() < 8)
        return Refuse(kind, "the stream ends before its tag and version");
    const uint32_t readTag = in.ReadDword();
    if (readTag != tag)
        return Refuse(kind, Format("its tag 0x%08X is not 0x%08X", readTag, tag));
    const uint32_t version = in.ReadDword();
    if (version != kCookedFormatVersion)
        return Refuse(kind, Format("its format version %u is not %u", version, kCookedFormatVersion));
    flags = 0;
    if (withFlags)
    {
        if (!in.ReadBuffer(&flags, 4))
            return Refuse(kind, "the stream ends before its flags");
        if (flags > 1)
            return Refuse(kind, Format("its flags 0x%X hold unknown bits", flags));
    }
    uint32_t counts[2];
    if (!in.ReadBuffer(counts, sizeof(counts)))
        return Refuse(kind, "the stream ends before its vertex and triangle counts");
    const uint32_t vertexCount = counts[0], triangleCount = counts[1];
    // Checked before the resize, so a bad count cannot ask for a huge allocation. Dividing the
    // bytes left, instead of multiplying the count, cannot overflow: with 120 bytes left and 12
    // per vertex, 10 vertices pass and 11 are refused.
    if (vertexCount == 0 || vertexCount > in.GetBytesLeft() / sizeof(Vector3f))
        return Refuse(kind, Format("its vertex count %u does not fit the %u bytes left", vertexCount, in.GetBytesLeft()));
    vertices.resize(vertexCount);
    // The result needs no check: the count test above has shown that the bytes are there.
    in.ReadBuffer(vertices.data(), uint32_t(vertexCount * sizeof(Vector3f)));
    for (uint32_t i = 0; i < vertexCount; ++i)
        if (!IsFinite(vertices[i]))
            return Refuse(kind, Format("vertex %u is not finite", i));
    if (triangleCount == 0 || triangleCount > in.GetBytesLeft() / (3 * sizeof(uint32_t)))
        return Refuse(kind, Format("its triangle count %u does not fit the %u bytes left", triangleCount, in.GetBytesLeft()));
    indices.resize(size_t(triangleCount) * 3);
    in.ReadBuffer(indices.data(), uint32_t(indices.size() * sizeof(uint32_t)));
    // The mesh classes rely on this: PhysicsConvexMesh looks up its vertices by these indices
    // without a test.
    for (size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= vertexCount)
            return Refuse(kind, Format("index %u of triangle %u names vertex %u of %u", uint32_t(i % 3), uint32_t(i / 3), indices[i], vertexCount));
    return true;
}
} // namespace

bool PhysicsCooking::CookTriangleMesh(const PhysicsTriangleMeshDescription& description, PhysicsMemoryStream& out)
{
    std::vector<Vector3f> vertices;
    if (!ReadPoints(description.points, description.vertexCount, description.pointStride, vertices))
        return false;
    const bool sixteenBit = (description.flags & kCooking16BitIndices) != 0;
    const uint32_t indexSize = sixteenBit ? 2 : 4;
    // Three indices take 6 bytes at 16 bits and 12 at 32 bits, the smallest stride accepted.
    if (description.triangles == nullptr || description.triangleCount == 0 || description.triangleStride < 3 * indexSize)
        return false;
    std::vector<uint32_t> indices(size_t(description.triangleCount) * 3);
    const uint8_t* at = static_cast<const uint8_t*>(description.triangles);
    for (uint32_t t = 0; t < description.triangleCount; ++t, at += description.triangleStride)
        for (int k = 0; k < 3; ++k)
        {
            uint32_t index;
            if (sixteenBit)
            {
                uint16_t small;
                std::memcpy(&small, at + k * 2, 2);
                index = small;
            }
            else
                std::memcpy(&index, at + k * 4, 4);
            if (index >= description.vertexCount)
                return false;
            indices[size_t(t) * 3 + k] = index;
        }
    const bool flip = (description.flags & kCookingFlipNormals) != 0;
    // Swapping two corners reverses the winding and with it the normal: 0, 1, 2 becomes 0, 2, 1.
    if (flip)
        for (size_t i = 0; i < indices.size(); i += 3)
            std::swap(indices[i + 1], indices[i + 2]);
    // The indices are stored already flipped; the flag word records that this was done.
    out.StoreDword(kCookedTriangleMeshTag).StoreDword(kCookedFormatVersion).StoreDword(flip ? 1u : 0u);
    StoreMesh(out, vertices, indices);
    return true;
}

bool PhysicsCooking::CookConvexMesh(const PhysicsConvexMeshDescription& description, PhysicsMemoryStream& out)
{
    std::vector<Vector3f> points;
    if (!ReadPoints(description.points, description.vertexCount, description.pointStride, points) || points.size() < 3)
        return false;
    PhysicsAllocator::Install();
    btConvexHullComputer hull;
    // The two zeros are the shrink distance and its clamp, so the hull keeps its full size.
    if (hull.compute(&points[0].x, sizeof(Vector3f), int(points.size()), 0.0f, 0.0f) < 0.0f || hull.vertices.size() < 3 || hull.faces.size() == 0)
        return false;
    std::vector<Vector3f> vertices(size_t(hull.vertices.size()));
    // The mean of the corners of a convex hull cannot lie outside it, which makes it a usable
    // reference for telling outward from inward.
    Vector3f centre(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < hull.vertices.size(); ++i)
    {
        vertices[size_t(i)] = Vector3f(hull.vertices[i].x(), hull.vertices[i].y(), hull.vertices[i].z());
        centre = centre + vertices[size_t(i)];
    }
    centre = centre / float(vertices.size());
    // Each face as a fan, wound to face away from the hull's middle.
    std::vector<uint32_t> indices;
    for (int f = 0; f < hull.faces.size(); ++f)
    {
        // Bullet names a face by one of its edges; following the next edge of the face leads round
        // to the first again.
        const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
        std::vector<uint32_t> ring;
        const btConvexHullComputer::Edge* edge = first;
        // A face has no more corners than the hull, so the size test ends the walk even if the
        // edges do not close.
        do
        {
            ring.push_back(uint32_t(edge->getSourceVertex()));
            edge = edge->getNextEdgeOfFace();
        } while (edge != first && ring.size() <= vertices.size());
        // A ring of four corners 0, 1, 2, 3 gives the triangles 0, 1, 2 and 0, 2, 3.
        for (size_t k = 1; k + 1 < ring.size(); ++k)
        {
            uint32_t a = ring[0], b = ring[k], c = ring[k + 1];
            const Vector3f normal = Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
            // On a box face at x = 1 around a centre at 0, a normal along -x gives a negative
            // product, so the corners are swapped and it points along +x.
            if (Dot(normal, vertices[a] - centre) < 0.0f)
                std::swap(b, c);
            indices.push_back(a);
            indices.push_back(b);
            indices.push_back(c);
        }
    }
    if (indices.empty())
        return false;
    out.StoreDword(kCookedConvexMeshTag).StoreDword(kCookedFormatVersion);
    StoreMesh(out, vertices, indices);
    return true;
}

PhysicsTriangleMesh* PhysicsCooking::CreateTriangleMesh(PhysicsMemoryStream& cooked)
{
    uint32_t flags;
    std::vector<Vector3f> vertices;
    std::vector<uint32_t> indices;
    if (!ReadMesh(cooked, "triangle mesh", kCookedTriangleMeshTag, true, flags, vertices, indices))
        return nullptr;
    // A refused stream creates no mesh, though its reading position may have moved on.
    return new PhysicsTriangleMesh(std::move(vertices), std::move(indices), flags == 1);
}

PhysicsConvexMesh* PhysicsCooking::CreateConvexMesh(PhysicsMemoryStream& cooked)
{
    uint32_t flags;
    std::vector<Vector3f> vertices;
    std::vector<uint32_t> indices;
    // The convex format has no flag word: ReadMesh sets flags to 0, and the value is not used.
    if (!ReadMesh(cooked, "convex mesh", kCookedConvexMeshTag, false, flags, vertices, indices))
        return nullptr;
    return new PhysicsConvexMesh(std::move(vertices), std::move(indices));
}

// Pairs with the new in CreateTriangleMesh; null is accepted and does nothing.
void PhysicsCooking::ReleaseTriangleMesh(PhysicsTriangleMesh* mesh) { delete mesh; }

void PhysicsCooking::ReleaseConvexMesh(PhysicsConvexMesh* mesh) { delete mesh; }
