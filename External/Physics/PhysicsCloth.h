#pragma once

// What the renderers see of the physics module's cloths: the pause count every cloth keeps, the
// sink a skinned cloth takes its renderer's skinned vertices through, and the simulated mesh of an
// interactive cloth. The cloth components implement these beside their component class; without
// a physics kit no cloth exists and the renderers skip this work.

#include <cstdint>
#include <vector>

#include "Runtime/Math/Color32.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"

class PhysicsCloth
{
public:
    virtual ~PhysicsCloth() = default;
    // Not 0: the simulation is paused.
    virtual int GetPauseCount() const = 0;
    // + 1 (increase) or - 1 to the pause count; the kit's cloth is paused while it is not 0.
    virtual void ChangeActiveCount(bool increase) = 0;
};

// A cloth driven by a skinned renderer on its game object.
class SkinnedClothSink : public PhysicsCloth
{
public:
    // The renderer's skinned vertices before the simulation step: positions, normals (or null) and
    // tangents (or null), stride bytes apart, one per vertex of the renderer's mesh.
    virtual void SetSkinnedVertices(const void* positions, const void* normals, const void* tangents, int stride) = 0;
};

// The simulated mesh of an interactive cloth, in world space. Normals, tangents and each UV set
// count only when they hold one entry per vertex.
struct ClothMeshArrays
{
    std::vector<Vector3f> vertices;
    std::vector<Vector3f> normals;
    std::vector<Vector4f> tangents;
    std::vector<Vector2f> uv0;
    std::vector<Vector2f> uv1;
    std::vector<ColorRGBA32> colors; // the renderer brings it to one per vertex (new ones opaque white)
    std::vector<uint16_t> indices;   // triangles
    uint32_t drawVertexCount = 0;
    uint32_t drawIndexCount = 0;
    int waitingResults = 0; // set by every simulation step; the renderer clears it when it takes them
};

class InteractiveClothMesh : public PhysicsCloth
{
public:
    virtual ClothMeshArrays& GetClothArrays() = 0;
    // Brings the arrays up to the latest step (vertices made by tearing inherit the UVs, colour and
    // tangent of the vertex they split from; the indices are rebuilt).
    virtual void UpdateClothArrays() = 0;
};
