/*
 * Builds one-frame renderers in blocks of a shared pool and destroys them when the list that holds
 * them is cleared. A block comes from AllocateIntermediateRenderer, is constructed by one of the
 * New functions and is then queued with AddIntermediateRenderer. From there the list owns it, and
 * ClearIntermediateRendererList runs the destructor and returns the block. The pool must be
 * created before the first allocation and outlive the queued renderers.
 */
#include "Runtime/Camera/IntermediateRenderer.h"

#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MemoryPool.h"

#include <new>

namespace
{
MemoryPool* gPool = nullptr;
constexpr int kPoolChunkSize = 65536;
} // namespace

IntermediateRenderer::IntermediateRenderer() : BaseRenderer(kRendererIntermediate), m_WorldBounds() {}

IntermediateRenderer::~IntermediateRenderer() = default;

void IntermediateRenderer::Initialize(const Matrix4x4f& matrix, const AABB& localBounds, int material, int layer,
                                      bool castShadows, bool receiveShadows, int submesh, int submeshCount)
{
    m_Material = material;
    // GetLayerMask shifts 1u by this value, so it must stay within 0 to 31; a shift by 32 would be
    // undefined.
    m_Layer = (layer >= 0 && layer < 32) ? layer : 0;
    m_CastShadows = castShadows;
    m_ReceiveShadows = receiveShadows;
    // A bad index falls back to the first submesh, not the last: submesh 3 of 2 becomes 0. With a
    // count of 0 every index becomes 0.
    m_Submesh = (submesh < 0 || submesh >= submeshCount) ? 0 : submesh;

    m_TransformInfo.worldMatrix = matrix;
    float uniformScale = 1.0f;
    m_TransformInfo.transformType = ComputeMatrixScaleType(matrix, uniformScale, 0.00001f);
    // A scale of 2 stores 0.5; a scale of 0 stores 1 instead of dividing by zero.
    m_TransformInfo.invScale = uniformScale != 0.0f ? 1.0f / uniformScale : 1.0f;
    m_TransformInfo.localAABB = localBounds;
    m_TransformInfo.worldAABB = TransformBoundsAffine(localBounds, matrix);
    m_WorldBounds = m_TransformInfo.worldAABB;

    m_Node = SceneNode();
    // The node holds this object's address, so the renderer must stay in its block while the node
    // is in use.
    m_Node.renderer = this;
    m_Node.layer = m_Layer;
    m_Node.occlusionIndex = -1;

    // The matrix and both boxes were stored above and UpdateTransformInfo does nothing, so nothing
    // is left to recompute.
    m_TransformDirty = false;
    m_BoundsDirty = false;
    RendererBecameVisible();
}

void IntermediateRenderer::CopyCustomProperties(const MaterialPropertyBlock& block)
{
    // The copy is owned here and passed on as a raw pointer. A second call destroys the previous
    // copy, so the new pointer has to be set straight after.
    m_Properties = std::make_unique<MaterialPropertyBlock>(block);
    SetCustomProperties(m_Properties.get());
}

void IntermediateRenderer::Render(int, const ChannelBindings& channels)
{
    // The ID is resolved at each draw, and the subset argument is ignored in favour of the submesh
    // fixed in Initialize.
    Mesh* mesh = m_Mesh != 0 ? DynamicObjectCast<Mesh>(DereferencePPtr(m_Mesh)) : nullptr;
    if (mesh == nullptr)
        return;
    if (m_CustomProperties != nullptr)
        GetGfxDevice().SetMaterialProperties(*m_CustomProperties);
    DrawMeshSubset(channels, *mesh, m_Submesh);
}

IntermediateRenderer* NewIntermediateRenderer(void* memory, const Matrix4x4f& matrix, const AABB& localBounds,
                                              int material, int layer, bool castShadows, bool receiveShadows,
                                              int submesh, int submeshCount)
{
    // Accepts the null that AllocateIntermediateRenderer returns on failure, so a caller can pass
    // its result straight in.
    if (memory == nullptr)
        return nullptr;
    IntermediateRenderer* renderer = new (memory) IntermediateRenderer;
    renderer->Initialize(matrix, localBounds, material, layer, castShadows, receiveShadows, submesh, submeshCount);
    return renderer;
}

IntermediateRenderer* NewMeshIntermediateRenderer(void* memory, const Matrix4x4f& matrix, Mesh* mesh, int material, int layer,
                                                  bool castShadows, bool receiveShadows, int submesh)
{
    const AABB bounds = mesh != nullptr ? mesh->m_LocalAABB : AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    // Without a mesh the count is 0, which turns the submesh into 0; the mesh ID also stays 0, so
    // Render returns early.
    const int submeshCount = mesh != nullptr ? int(MeshGetSubMeshCount(*mesh)) : 0;
    IntermediateRenderer* renderer =
        NewIntermediateRenderer(memory, matrix, bounds, material, layer, castShadows, receiveShadows, submesh, submeshCount);
    if (renderer != nullptr && mesh != nullptr)
        renderer->SetMesh(mesh->GetInstanceID());
    return renderer;
}

void* AllocateIntermediateRenderer()
{
    if (gPool == nullptr)
    {
        ErrorString("IntermediateRenderer pool is not created");
        return nullptr;
    }
    return gPool->Allocate();
}

void DeleteIntermediateRenderer(IntermediateRenderer* renderer)
{
    if (renderer == nullptr)
        return;
    // The object was made by placement new, so its destructor is called by hand and the memory
    // goes back to the pool, not to delete.
    renderer->~IntermediateRenderer();
    if (gPool != nullptr)
        gPool->Free(renderer);
}

void AddIntermediateRenderer(IntermediateRenderer* renderer, IntermediateRendererList* cameraList)
{
    if (renderer == nullptr)
        return;
    if (cameraList != nullptr)
        cameraList->push_back(renderer);
    else
        GetRendererScene().GetIntermediateRenderers().push_back(renderer);
}

void ClearIntermediateRendererList(IntermediateRendererList& list, size_t from)
{
    for (size_t i = from; i < list.size(); ++i)
        DeleteIntermediateRenderer(list[i]);
    // Entries before from stay: with five entries and from 3, entries 3 and 4 go. The test keeps
    // resize from growing the list with null pointers when from is past the end.
    if (from < list.size())
        list.resize(from);
}

void CreateIntermediateRendererPool()
{
    // Blocks are exactly the size of this class, so a larger derived class would not fit. A second
    // call keeps the existing pool.
    if (gPool == nullptr)
        gPool = new MemoryPool(true, "IntermediateRenderer", int(sizeof(IntermediateRenderer)), kPoolChunkSize, kMemRenderer);
}

void DestroyIntermediateRendererPool()
{
    delete gPool;
    gPool = nullptr;
}

size_t GetIntermediateRendererPoolBlockSize() { return gPool != nullptr ? size_t(gPool->GetBlockSize()) : 0; }
